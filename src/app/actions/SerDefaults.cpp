/*
 * Keeps at most one default record per part type in an array indexed by the part type's value, and
 * loads and saves that array as XML. A record enters the array only as a clone, and only when its
 * class is the one the factory makes for its part type. GetDefaultSer relies on this when it
 * assigns a stored record to a fresh one.
 */
#include "app/actions/SerDefaults.h"

#include "app/actions/SerDataXml.h"

#include <pugixml.hpp>
#include <string>
#include <typeinfo>

namespace morvane::app::actions {

namespace {

constexpr int kDefaultsVersion = 1;

// The value serves directly as array index, so the enumerators must count up from 0 without gaps
// to stay within the EnumCount slots.
std::size_t Slot(TOperationPartType AOpPartType) {
    return static_cast<std::size_t>(AOpPartType);
}

/// Whether ARecord may stand as the default of its part type: the factory
/// makes a record of the same class for it.
bool FitsItsPartType(const TSerData& ARecord) {
    const auto fresh = CreateSerData(ARecord.OpPartType);
    // typeid compares the dynamic classes exactly, so a class derived from the expected one does
    // not fit.
    return fresh && typeid(*fresh) == typeid(ARecord);
}

} // namespace

bool TDefaultSerValues::Load(const std::filesystem::path& AFileName) {
    for (auto& record : FDefaults)
        record.reset();
    pugi::xml_document doc;
    if (LoadXmlDocument(AFileName, doc) != TXmlFileState::xfsLoaded)
        return false;
    const pugi::xml_node root = doc.document_element();
    for (TOperationPartType partType : rtl::EnumMembers<TOperationPartType>()) {
        // A missing element yields a null node, on which further pugixml lookups give null again,
        // so one test of the final element covers every level.
        const pugi::xml_node frame =
            root.child(std::string(rtl::EnumToName(partType)).c_str()).child("Frame");
        const pugi::xml_node element = frame.find_child(
            [](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
        if (!element)
            continue;
        const IAmSerializable record = ReadSerData(element);
        if (!record)
            continue;
        // A record naming another part type stands in only when it has this
        // part type's class; it then becomes a record of this part type.
        record->OpPartType = partType;
        // The check reads OpPartType, so it must follow the assignment above.
        if (FitsItsPartType(*record))
            FDefaults[Slot(partType)] = record->Clone();
    }
    return true;
}

bool TDefaultSerValues::Save(const std::filesystem::path& AFileName) const {
    pugi::xml_document doc;
    pugi::xml_node root = StartVersionedDocument(doc, "Items", kDefaultsVersion);
    for (TOperationPartType partType : rtl::EnumMembers<TOperationPartType>())
        if (const TSerData* record = FDefaults[Slot(partType)].get())
            WriteSerData(root.append_child(std::string(rtl::EnumToName(partType)).c_str())
                             .append_child("Frame"),
                         *record);
    return SaveCompactXml(doc, AFileName);
}

IAmSerializable TDefaultSerValues::GetDefaultSer(TOperationPartType AOpPartType) const {
    IAmSerializable record = CreateSerData(AOpPartType);
    if (record)
        if (const TSerData* stored = StoredDefault(AOpPartType))
            record->Assign(*stored);
    return record;
}

void TDefaultSerValues::SetDefaultSer(const TSerData& ARecord) {
    if (FitsItsPartType(ARecord))
        FDefaults[Slot(ARecord.OpPartType)] = ARecord.Clone();
}

void TDefaultSerValues::ClearDefaultSer(TOperationPartType AOpPartType) {
    FDefaults[Slot(AOpPartType)].reset();
}

// The pointer is borrowed: it ends with the next Load, or when this part type's default is set or
// cleared.
const TSerData* TDefaultSerValues::StoredDefault(TOperationPartType AOpPartType) const {
    return FDefaults[Slot(AOpPartType)].get();
}

} // namespace morvane::app::actions
