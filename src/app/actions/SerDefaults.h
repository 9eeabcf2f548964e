#pragma once
// The user's default records: one stored record per part type, from which new
// actions and changed sides take their values. Kept in "DefaultValues.xml".

#include "app/actions/SerTypes.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

namespace morvane::app::actions {

/// The name of the defaults file in the data folder.
inline constexpr std::u16string_view kDefaultValuesFileName = u"DefaultValues.xml";

class TDefaultSerValues {
public:
    /// Replaces the stored defaults by those of the file: for every part type
    /// the element named after it, its child "Frame" and the record element
    /// inside. A part type without a readable record of its own class keeps
    /// no default. A missing, empty or malformed file leaves no defaults and
    /// gives false.
    bool Load(const std::filesystem::path& AFileName);

    /// Writes the file: root "Items" with "Info" (Version 1), then one
    /// element per stored default in part-type order. The folder is created
    /// with its parents; an existing file is replaced only once the new one
    /// is complete. False on failure; the caller shows kSaveErrorMessage.
    bool Save(const std::filesystem::path& AFileName) const;

    /// A new record for the part type with the stored default's values when
    /// one is stored, else the constructor's defaults. Empty for part types
    /// without a record.
    IAmSerializable GetDefaultSer(TOperationPartType AOpPartType) const;

    /// Stores a copy of ARecord as the default of its part type. A record
    /// whose class is not the class of its part type is ignored.
    void SetDefaultSer(const TSerData& ARecord);
    /// Forgets the stored default of a part type.
    void ClearDefaultSer(TOperationPartType AOpPartType);
    /// The stored default, or null.
    const TSerData* StoredDefault(TOperationPartType AOpPartType) const;

private:
    std::array<std::unique_ptr<TSerData>, rtl::EnumCount<TOperationPartType>()> FDefaults;
};

} // namespace morvane::app::actions
