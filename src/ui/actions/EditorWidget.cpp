// The editor interface has no code of its own; this unit gives its header a
// place in the library, so that its signal gets its meta-object.
#include "ui/actions/EditorWidget.h"
