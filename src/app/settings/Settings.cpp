/*
 * Stores window geometry, column widths and the last used choices in an XML file and reads them
 * back. Load and Save go through the same sections in the same order and share the name lists, the
 * Extents table and ColumnPrefix, so a change to one of these reaches both. Geometry carries a
 * Known flag that Load sets when it has read something; Save leaves out whatever is not Known.
 * MainWindowPlacement depends on an earlier Load, which records whether a file was found.
 */
#include "app/settings/Settings.h"

#include "app/shared/XmlFiles.h"
#include "rtl/strings/PathText.h"

#include <pugixml.hpp>
#include <string>
#include <system_error>

namespace morvane::app::settings {

namespace {

using TNames = std::vector<std::string_view>;

// These lists divide the properties among the sections of the file. Each name must also appear in
// the Properties of the object it is used with, and moving a name to another list moves its
// element, so values already stored under the old section are no longer found.
const TNames kMainWindowNames{"Left", "Top", "Width", "Height", "WindowState"};
const TNames kGeneralNames{"RealtimePreview", "IncludeSubFolders", "InfoTextVisible"};
const TNames kSortingNames{"Kind", "Direction", "NumbersByValue", "IgnoreLeadingZeros"};
const TNames kHistoryNames{"LastPath",
                           "LastFolderSelPath",
                           "FileSearchSubFolders",
                           "LastProfileImportPath",
                           "LastProfileExportPath",
                           "LastOutputPath"};
const TNames kPreviewNames{"VSyncScrolling", "JumpToFirstChange", "EditorFontSize"};

TNames NamesOf(const rtl::TPersistent& AObject) {
    return rtl::PropertyNames(AObject.Properties());
}

/// "LvFiles_Col" for lvFiles.
std::string ColumnPrefix(TListView AView) {
    std::string name(rtl::EnumToName(AView));
    // Together with the column number this forms the element name, so the first column of lvFiles
    // is LvFiles_Col0.
    name[0] = 'L';
    return name + "_Col";
}

bool IsFolder(const String& APath) {
    // The error_code overload reports a path that cannot be examined as false, where the other one
    // would throw out of Load.
    std::error_code ec;
    return !APath.empty() && std::filesystem::is_directory(rtl::strings::PathFromText(APath), ec);
}

} // namespace

// ---------------------------------------------------------------------------
// Geometry records

const rtl::TPropertyList& TMainWindowBounds::Properties() const {
    using C = TMainWindowBounds;
    static const rtl::TPropertyList list{
        rtl::Field("Left", &C::Left), rtl::Field("Top", &C::Top), rtl::Field("Width", &C::Width),
        rtl::Field("Height", &C::Height), rtl::Field("WindowState", &C::WindowState)};
    return list;
}

const rtl::TPropertyList& TExtent::Properties() const {
    // The lists are static because the caller gets a reference. NamesOf reads them per object, so
    // an extent with dimWidth stores and loads only Width, and its Height never reaches the file.
    static const rtl::TPropertyList both{rtl::Field("Width", &TExtent::Width),
                                         rtl::Field("Height", &TExtent::Height)};
    static const rtl::TPropertyList width{rtl::Field("Width", &TExtent::Width)};
    static const rtl::TPropertyList height{rtl::Field("Height", &TExtent::Height)};
    switch (Dimensions) {
    case TExtentDimensions::dimWidthAndHeight:
        return both;
    case TExtentDimensions::dimWidth:
        return width;
    case TExtentDimensions::dimHeight:
        return height;
    }
    // Reached only if Dimensions holds a value outside the enumeration.
    return both;
}

// ---------------------------------------------------------------------------
// TSettings

TSettings::TSettings(std::filesystem::path AFile) : FFile(std::move(AFile)) {}

const rtl::TPropertyList& TSettings::Properties() const {
    using C = TSettings;
    using rtl::Field;
    // Sorting is in none of the name lists for this object: Load and Save handle it as an object
    // of its own, under its lock. The other names each belong to General, History or Preview.
    static const rtl::TPropertyList list{Field("LastPath", &C::LastPath),
                                         Field("LastFolderSelPath", &C::LastFolderSelPath),
                                         Field("IncludeSubFolders", &C::IncludeSubFolders),
                                         Field("RealtimePreview", &C::RealtimePreview),
                                         Field("Sorting", &C::Sorting),
                                         Field("VSyncScrolling", &C::VSyncScrolling),
                                         Field("JumpToFirstChange", &C::JumpToFirstChange),
                                         Field("EditorFontSize", &C::EditorFontSize),
                                         Field("FileSearchSubFolders", &C::FileSearchSubFolders),
                                         Field("LastProfileExportPath", &C::LastProfileExportPath),
                                         Field("LastProfileImportPath", &C::LastProfileImportPath),
                                         Field("LastOutputPath", &C::LastOutputPath),
                                         Field("InfoTextVisible", &C::InfoTextVisible)};
    return list;
}

const std::array<TSettings::TNamedExtent, 10>& TSettings::Extents() {
    using C = TSettings;
    // Pairs the element name under PositionsAndDimensions with the member it belongs to. The
    // member pointers let Load write and the const Save read through one table; a new extent needs
    // an entry here and a larger array size.
    static const std::array<TNamedExtent, 10> extents{{
        {"FolderSelectionWindow", &C::FolderSelectionWindow},
        {"ProfileWindow", &C::ProfileWindow},
        {"ExceptionInfoWindow", &C::ExceptionInfoWindow},
        {"FileFilterWindow", &C::FileFilterWindow},
        {"TasksWindow", &C::TasksWindow},
        {"ActionListPanel", &C::ActionListPanel},
        {"FileFilterPanel", &C::FileFilterPanel},
        {"MemoPanel", &C::MemoPanel},
        {"ActionPanel", &C::ActionPanel},
        {"ActionInfoTextPanel", &C::ActionInfoTextPanel},
    }};
    return extents;
}

bool TSettings::Load() {
    pugi::xml_document doc;
    // Kept beyond this call because MainWindowPlacement asks for it later. A failed read returns
    // before any other member is touched.
    FFileFound = LoadXmlFile(FFile, doc);
    if (!FFileFound)
        return false;
    const pugi::xml_node root = doc.child("Settings");

    const pugi::xml_node positions = root.child("PositionsAndDimensions");
    // One value read is enough for Known; bounds missing from the file keep what the members held
    // before.
    if (ReadProperties(positions.child("MainWindow"), MainWindow, kMainWindowNames,
                       TStringStorage::ssPlain) > 0)
        MainWindow.Known = true;
    for (const TNamedExtent& named : Extents()) {
        TExtent& extent = this->*named.Extent;
        if (ReadProperties(positions.child(std::string(named.Name).c_str()), extent,
                           NamesOf(extent), TStringStorage::ssPlain) > 0)
            extent.Known = true;
    }

    const pugi::xml_node listViews = root.child("ListViews");
    for (const TListView view : rtl::EnumMembers<TListView>()) {
        std::vector<std::int32_t> widths;
        for (const pugi::xml_node& column : NumberedElements(listViews, ColumnPrefix(view))) {
            // The first null node ends the columns of this view.
            if (!column)
                break;
            TExtent width(TExtentDimensions::dimWidth);
            // Marks a column whose element has no readable Width. It still takes its place, so
            // later columns keep their index: 120, unreadable, 80 becomes {120, -1, 80}.
            width.Width = -1;
            ReadProperties(column, width, NamesOf(width), TStringStorage::ssPlain);
            widths.push_back(width.Width);
        }
        // A view without stored columns keeps the widths it already had.
        if (!widths.empty())
            ColumnWidths[static_cast<std::size_t>(view)] = std::move(widths);
    }

    // From here on values are stored as Base64, while the geometry above is plain. Each section
    // must use the same storage here and in Save, or its values cannot be read back.
    ReadProperties(root.child("General"), *this, kGeneralNames, TStringStorage::ssBase64);
    {
        // Held for this section only, so that a thread taking the same lock does not see half of
        // the sorting replaced.
        const std::lock_guard lock(Sorting.Lock);
        ReadProperties(root.child("Sorting"), Sorting, kSortingNames, TStringStorage::ssBase64);
    }
    ReadProperties(root.child("History"), *this, kHistoryNames, TStringStorage::ssBase64);
    ReadProperties(root.child("Preview"), *this, kPreviewNames, TStringStorage::ssBase64);

    // Folders that have been deleted or cannot be reached since the last run are forgotten, and
    // the next Save writes them as empty. LastOutputPath is not in this list and stays as read.
    for (String* path :
         {&LastPath, &LastFolderSelPath, &LastProfileImportPath, &LastProfileExportPath})
        if (!IsFolder(*path))
            path->clear();
    return true;
}

bool TSettings::Save() const {
    pugi::xml_document doc;
    StartXmlDocument(doc);
    pugi::xml_node root = doc.append_child("Settings");

    pugi::xml_node positions = root.append_child("PositionsAndDimensions");
    // Leaving out the element keeps the window unknown for the next Load; writing it would turn
    // mere defaults into remembered bounds.
    if (MainWindow.Known)
        WriteProperties(positions.append_child("MainWindow"), MainWindow, kMainWindowNames,
                        TStringStorage::ssPlain);
    for (const TNamedExtent& named : Extents()) {
        const TExtent& extent = this->*named.Extent;
        if (extent.Known)
            WriteProperties(positions.append_child(std::string(named.Name).c_str()), extent,
                            NamesOf(extent), TStringStorage::ssPlain);
    }

    pugi::xml_node listViews = root.append_child("ListViews");
    for (const TListView view : rtl::EnumMembers<TListView>()) {
        const auto& widths = ColumnWidths[static_cast<std::size_t>(view)];
        const std::string prefix = ColumnPrefix(view);
        // Numbers run from 0 without gaps, as Load stops at the first null node. The Width child
        // is written directly, in the plain form that Load reads through a dimWidth extent.
        for (std::size_t i = 0; i < widths.size(); ++i)
            listViews.append_child((prefix + std::to_string(i)).c_str())
                .append_child("Width")
                .text()
                .set(widths[i]);
    }

    WriteProperties(root.append_child("General"), *this, kGeneralNames, TStringStorage::ssBase64);
    {
        // Keeps the stored sorting values consistent with each other if another thread changes
        // them under the same lock.
        const std::lock_guard lock(Sorting.Lock);
        WriteProperties(root.append_child("Sorting"), Sorting, kSortingNames,
                        TStringStorage::ssBase64);
    }
    WriteProperties(root.append_child("History"), *this, kHistoryNames, TStringStorage::ssBase64);
    WriteProperties(root.append_child("Preview"), *this, kPreviewNames, TStringStorage::ssBase64);
    return SaveXmlFile(doc, FFile);
}

TMainWindowPlacement TSettings::MainWindowPlacement() const {
    TMainWindowPlacement placement;
    // Both conditions count: without a file from the last Load the default placement is returned,
    // even if the bounds are marked Known.
    if (!FFileFound || !MainWindow.Known)
        return placement;
    // The stored bounds are not passed on for a maximized window; every other state is restored by
    // its bounds.
    if (MainWindow.WindowState == TWindowState::wsMaximized) {
        placement.Kind = TPlacementKind::plcMaximize;
        return placement;
    }
    placement.Kind = TPlacementKind::plcBounds;
    placement.Left = MainWindow.Left;
    placement.Top = MainWindow.Top;
    placement.Width = MainWindow.Width;
    placement.Height = MainWindow.Height;
    return placement;
}

} // namespace morvane::app::settings
