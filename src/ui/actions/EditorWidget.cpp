// The unit of TEditorWidget: its meta-object (the signal Edited) is
// generated for this file's header.
#include "ui/actions/EditorWidget.h"
