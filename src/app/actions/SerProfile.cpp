/*
 * Saves and loads a whole profile: its info text, its file filter and the tree of actions with
 * their records. Save builds the complete document in memory and then writes it in one go. Load
 * checks size, form and version before it changes the list or the profile data, then reads the
 * actions recursively under a budget shared by the whole tree. A dropped action does not stop the
 * load: its first reason is kept, and the result becomes ldrIncompatible although the other
 * actions are in the list.
 */
#include "app/actions/SerProfile.h"

#include "app/actions/SerDataXml.h"
#include "app/shared/XmlFiles.h"
#include "rtl/strings/Unicode.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace morvane::app::actions {

namespace {

using settings::TStringStorage;

/// The properties of a file filter item that profiles keep.
constexpr std::array<std::string_view, 4> kFilterItemProperties = {"FileProperty", "CompareType",
                                                                    "SizeUnit", "Text"};

// The names are views into the object's property table, not copies, so they must not outlive it.
std::vector<std::string_view> PropertyNames(const rtl::TPersistent& AObject) {
    std::vector<std::string_view> names;
    for (const rtl::TPropertyInfo& info : AObject.Properties())
        names.push_back(info.Name);
    return names;
}

void SetText(pugi::xml_node AElement, const String& AText) {
    if (!AText.empty())
        AElement.append_child(pugi::node_pcdata).set_value(rtl::strings::ToUtf8(AText).c_str());
}

// Writes the action's own properties, then its records, then its children as nested "Item"
// elements, whose order is the tree order. A side without a record gets no frame element, which
// ReadFrame reads back as null.
void WriteAction(pugi::xml_node AElement, const TSerInfo& AAction) {
    settings::WriteProperties(AElement, AAction, PropertyNames(AAction), TStringStorage::ssPlain);
    if (AAction.FFrameLeft)
        WriteSerData(AElement.append_child("FrameL"), *AAction.FFrameLeft);
    if (AAction.FFrameRight)
        WriteSerData(AElement.append_child("FrameR"), *AAction.FFrameRight);
    for (std::size_t i = 0; i < AAction.Count(); ++i)
        WriteAction(AElement.append_child("Item"), AAction.Child(i));
}

// Null when the side has no frame element, when the frame holds no record element, or when
// ReadSerData finds no usable part type in it.
IAmSerializable ReadFrame(const pugi::xml_node& AAction, const char* AName) {
    const pugi::xml_node frame = AAction.child(AName);
    if (!frame)
        return nullptr;
    // Takes the first child that is an element, whatever its name, and so passes over text or
    // comments in the frame; the class follows from the record's "OpPartType".
    const pugi::xml_node record = frame.find_child(
        [](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
    return record ? ReadSerData(record) : nullptr;
}

/// How many more actions a load may still read, and the first reason an
/// action was dropped.
struct TActionBudget {
    // Counts down over all levels together, since the same budget is passed by reference through
    // the recursion.
    std::size_t Left = TSerInfoList::kMaxActionCount;
    TProfileFault FirstFault = TProfileFault::pflNone;
    // Later faults do not replace the first one, so the reported reason is the one met first in
    // document order.
    void Drop(TProfileFault AFault) {
        if (FirstFault == TProfileFault::pflNone)
            FirstFault = AFault;
    }
};

/// Reads one action element with its children; null when the action is
/// dropped, which ABudget records.
std::unique_ptr<TSerInfo> ReadAction(const pugi::xml_node& AElement, std::size_t ADepth,
                                     TActionBudget& ABudget) {
    // Top-level actions have depth 1, so an action at depth kMaxActionDepth is still read and its
    // children are dropped. Checking before the children are visited also bounds the recursion.
    if (ADepth > TSerInfoList::kMaxActionDepth) {
        ABudget.Drop(TProfileFault::pflTooDeep);
        return nullptr;
    }
    if (ABudget.Left == 0) {
        ABudget.Drop(TProfileFault::pflTooManyActions);
        return nullptr;
    }
    // Taken before the operation type is known, so an action dropped as unknown uses up budget as
    // well.
    --ABudget.Left;
    auto action = std::make_unique<TSerInfo>();
    settings::ReadProperties(AElement, *action, PropertyNames(*action), TStringStorage::ssPlain);
    // Returns before the children are read: an unknown action takes its whole subtree with it. The
    // test has to come after the properties, as otUnknown is also what a new action starts with.
    if (action->FOpType == TOperationType::otUnknown) {
        ABudget.Drop(TProfileFault::pflUnknownAction);
        return nullptr;
    }
    action->FOpType = MapLegacyOperationType(action->FOpType);
    action->FFrameLeft = ReadFrame(AElement, "FrameL");
    action->FFrameRight = ReadFrame(AElement, "FrameR");
    // A dropped child is left out while its parent and the remaining siblings are kept.
    for (const pugi::xml_node& child : AElement.children("Item"))
        if (auto childAction = ReadAction(child, ADepth + 1, ABudget))
            action->AddChild(std::move(childAction));
    return action;
}

/// The profile's "Info"/"Version", or nothing when it has none that reads
/// as a number.
std::optional<int> VersionOf(const pugi::xml_node& ARoot) {
    // A missing "Info" gives a null node, whose child is null again, so one test covers both
    // levels.
    const pugi::xml_node version = ARoot.child("Info").child("Version");
    if (!version)
        return std::nullopt;
    const std::string_view text = rtl::detail::TrimSetText(version.text().get());
    int value = 0;
    // The number must fill the whole text: "3" reads as 3, while "3a" stops before the end and
    // gives nothing, as does a number too large for int.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

void TSerInfoList::Clear() {
    FList.clear();
    FSerProfile = TProfile{};
}

void TSerInfoList::Delete(std::size_t AIndex) {
    // An index past the end is ignored; otherwise the actions behind the deleted one move up by
    // one.
    if (AIndex < FList.size())
        FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(AIndex));
}

bool TSerInfoList::Save(const std::filesystem::path& AFileName) const {
    pugi::xml_document doc;
    pugi::xml_node root = StartVersionedDocument(doc, "Profile", kProfileVersion);
    SetText(root.append_child("InfoText"), FSerProfile.FInfoText);
    root.append_child("General");
    pugi::xml_node filter = root.append_child("Filter");
    // Filter items carry their index in the name ("Item0", "Item1"), unlike actions, which are all
    // called "Item" and rely on their order. Their strings are stored as Base64, so Load must read
    // them with the same setting.
    for (std::size_t i = 0; i < FSerProfile.FFilterList.size(); ++i)
        settings::WriteProperties(filter.append_child(("Item" + std::to_string(i)).c_str()),
                                  FSerProfile.FFilterList[i], kFilterItemProperties,
                                  TStringStorage::ssBase64);
    pugi::xml_node actions = root.append_child("Actions");
    for (const auto& action : FList)
        WriteAction(actions.append_child("Item"), *action);
    return SaveCompactXml(doc, AFileName);
}

TLoadResult TSerInfoList::Load(const std::filesystem::path& AFileName) {
    FLoadFault = TProfileFault::pflNone;
    FLoadVersion = 0;
    // Records the reason and passes the result through, so that each early exit sets both in one
    // statement.
    const auto fail = [this](TProfileFault AFault, TLoadResult AResult) {
        FLoadFault = AFault;
        return AResult;
    };
    std::error_code error;
    // When the size cannot be read, the returned number means nothing, so the error is tested
    // first. Such a file goes on to LoadXmlDocument, which reports it as missing if it cannot be
    // read either.
    const std::uintmax_t size = std::filesystem::file_size(AFileName, error);
    if (!error && size > kMaxProfileBytes) // never read into memory
        return fail(TProfileFault::pflTooLarge, TLoadResult::ldrIncompatible);
    pugi::xml_document doc;
    switch (LoadXmlDocument(AFileName, doc)) {
        using enum TXmlFileState;
    case xfsMissing:
        return fail(TProfileFault::pflUnreadable, TLoadResult::ldrError);
    case xfsMalformed:
        return fail(TProfileFault::pflNotAProfile, TLoadResult::ldrIncompatible);
    case xfsLoaded:
        break;
    }
    const pugi::xml_node root = doc.document_element();
    const std::optional<int> version = VersionOf(root);
    if (!version)
        return fail(TProfileFault::pflNotAProfile, TLoadResult::ldrIncompatible);
    // Kept before the comparison, so that the version is known even when the profile is refused as
    // too old.
    FLoadVersion = *version;
    if (*version < kProfileVersion)
        return fail(TProfileFault::pflOlderVersion, TLoadResult::ldrIncompatible);

    // From here on the object changes. The filter list is replaced, whereas the actions below are
    // appended to those already in FList.
    FSerProfile.FFilterList.clear();
    for (const pugi::xml_node& element : settings::NumberedElements(root.child("Filter"), "Item"))
        if (element)
            settings::ReadProperties(element, FSerProfile.FFilterList.emplace_back(),
                                     kFilterItemProperties, TStringStorage::ssBase64);

    // One budget serves all top-level actions, so the limit holds for the file and not for each
    // tree.
    TActionBudget budget;
    for (const pugi::xml_node& element : root.child("Actions").children("Item"))
        if (auto action = ReadAction(element, 1, budget))
            FList.push_back(std::move(action));

    // Without the element the previous info text stays; an empty element clears it.
    if (const pugi::xml_node infoText = root.child("InfoText"))
        FSerProfile.FInfoText = rtl::strings::FromUtf8(infoText.text().get());
    // A newer version number alone is no fault: a file whose actions could all be read loads as
    // ldrOk.
    if (budget.FirstFault == TProfileFault::pflNone)
        return TLoadResult::ldrOk;
    // Actions this program does not know, in a file of a newer version: the
    // newer program wrote them.
    FLoadFault = budget.FirstFault == TProfileFault::pflUnknownAction && *version > kProfileVersion
                     ? TProfileFault::pflNewerVersion
                     : budget.FirstFault;
    // The actions that could be read remain in FList, so the caller has a partial profile here and
    // not an empty one.
    return TLoadResult::ldrIncompatible;
}

} // namespace morvane::app::actions
