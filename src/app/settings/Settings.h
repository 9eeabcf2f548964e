#pragma once
// The window settings: positions and sizes of the windows and panels, column
// widths, the sort order of the file list, the last used folders and a few
// switches of the preview, kept in Settings.xml in the data folder. They are
// read at start and written when the program closes; the windows apply and
// collect the values.

#include "app/sources/Sorting.h"
#include "rtl/core/Properties.h"
#include "rtl/strings/Types.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace morvane::app::settings {

using rtl::strings::String;
using rtl::strings::StringView;

MORVANE_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)

/// Position, size and state of the main window.
class TMainWindowBounds final : public rtl::TPersistent {
public:
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    TWindowState WindowState = TWindowState::wsNormal;
    /// The values were read from the file or set by the window.
    bool Known = false;

    std::string_view ClassName() const override { return "TMainWindowBounds"; }
    const rtl::TPropertyList& Properties() const override;
};

/// Which dimensions an extent keeps.
MORVANE_ENUM(TExtentDimensions, dimWidthAndHeight, dimWidth, dimHeight)

/// Size of a window (Width and Height), width of a panel (Width only), or
/// height of a panel (Height only).
class TExtent final : public rtl::TPersistent {
public:
    explicit TExtent(TExtentDimensions ADimensions) : Dimensions(ADimensions) {}

    std::int32_t Width = 0;
    std::int32_t Height = 0;
    const TExtentDimensions Dimensions;
    bool Known = false;

    std::string_view ClassName() const override { return "TExtent"; }
    const rtl::TPropertyList& Properties() const override;
};

/// The list views whose column widths are kept, with their element prefixes.
MORVANE_ENUM(TListView, lvExceptionInfo, lvFiles, lvFilteredFiles, lvOutputFiles)

/// What the main window does with its stored placement at start.
MORVANE_ENUM(TPlacementKind, plcCentre, plcMaximize, plcBounds)

struct TMainWindowPlacement {
    TPlacementKind Kind = TPlacementKind::plcCentre;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool operator==(const TMainWindowPlacement&) const = default;
};

class TSettings final : public rtl::TPersistent {
public:
    /// The defaults; AFile is where Load and Save find the settings.
    explicit TSettings(std::filesystem::path AFile);
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    String LastPath;
    String LastFolderSelPath;
    bool IncludeSubFolders = true;
    bool RealtimePreview = true;
    sources::TSortingSettings Sorting;
    bool VSyncScrolling = true;
    bool JumpToFirstChange = true;
    std::int32_t EditorFontSize = 9;
    bool FileSearchSubFolders = false;
    String LastProfileExportPath;
    String LastProfileImportPath;
    String LastOutputPath;
    bool InfoTextVisible = true;

    // Positions and dimensions ("PositionsAndDimensions").
    TMainWindowBounds MainWindow;
    TExtent FolderSelectionWindow{TExtentDimensions::dimWidthAndHeight};
    /// Applies to both the profile load and the profile save dialog.
    TExtent ProfileWindow{TExtentDimensions::dimWidthAndHeight};
    TExtent ExceptionInfoWindow{TExtentDimensions::dimWidthAndHeight};
    TExtent FileFilterWindow{TExtentDimensions::dimWidthAndHeight};
    TExtent TasksWindow{TExtentDimensions::dimWidthAndHeight};
    TExtent ActionListPanel{TExtentDimensions::dimWidth};
    TExtent FileFilterPanel{TExtentDimensions::dimWidth};
    TExtent MemoPanel{TExtentDimensions::dimWidth};
    TExtent ActionPanel{TExtentDimensions::dimHeight};
    TExtent ActionInfoTextPanel{TExtentDimensions::dimHeight};
    /// Column widths per list view, from column 0.
    std::array<std::vector<std::int32_t>, rtl::EnumCount<TListView>()> ColumnWidths;

    /// Whether the last Load found the file.
    bool FileFound() const { return FFileFound; }

    /// Reads the settings file if it exists. A missing element or an
    /// unreadable value leaves the value as it was; a missing, empty or
    /// malformed file leaves everything. String values are Base64 in the
    /// file. LastPath, LastFolderSelPath, LastProfileImportPath and
    /// LastProfileExportPath stay only when they name existing folders.
    /// True when a file was read.
    bool Load();
    /// Writes the settings file, creating the folder; sizes and positions
    /// only of the windows and panels whose values are known. False on
    /// failure; the old file then stays.
    bool Save() const;

    /// The main window's placement at start: centred without a settings
    /// file or without stored bounds, maximized when stored so (bounds
    /// ignored), else the stored bounds (a minimized window opens normal).
    TMainWindowPlacement MainWindowPlacement() const;

    std::string_view ClassName() const override { return "TSettings"; }
    const rtl::TPropertyList& Properties() const override;

private:
    struct TNamedExtent {
        std::string_view Name;
        TExtent TSettings::*Extent;
    };
    static const std::array<TNamedExtent, 10>& Extents();

    std::filesystem::path FFile;
    bool FFileFound = false;
};

} // namespace morvane::app::settings
