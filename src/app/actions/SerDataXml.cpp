/*
 * Turns parameter records into XML elements and back, led by the property table of each object
 * rather than by code for each class. Writing starts at WriteSerData and descends through
 * WriteObject; reading starts at ReadSerData, which first picks the record's class and then lets
 * ReadObject replace its defaults by what the element holds. Both directions begin with Base64
 * strings and change to plain text at the first nested object, so the two sides must keep the same
 * rule. The remaining functions start, save and load the documents that carry such elements.
 */
#include "app/actions/SerDataXml.h"

#include "app/actions/StoredForms.h"
#include "app/shared/XmlFiles.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileIO.h"
#include "rtl/strings/Base64.h"
#include "rtl/strings/Unicode.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

namespace morvane::app::actions {

using rtl::TPersistent;
using rtl::TPropertyInfo;
using rtl::TPropertyKind;
using rtl::TPropertyValue;

namespace {

/// Whether the strings of an object are the record's own (Base64) or those of
/// a nested object (plain text).
MORVANE_ENUM(TStringForm, stfBase64, stfPlain)

std::string ClassTag(std::string_view AClassName) {
    // The name gains a pair of parentheses: "TStringList" with 11 characters becomes
    // "(TStringList)" with 13, hence the two extra characters reserved.
    std::string tag;
    tag.reserve(AClassName.size() + 2);
    tag.append("(").append(AClassName).append(")");
    return tag;
}

// An empty text adds no text node, so that an element without other content is saved self-closing.
void SetText(pugi::xml_node AElement, const std::string& AText) {
    if (!AText.empty())
        AElement.append_child(pugi::node_pcdata).set_value(AText.c_str());
}

// Removes the line breaks the encoder may have put in; the Base64 characters themselves stay as
// they are.
std::string OneLineBase64(std::string_view ABytes) {
    std::string text = rtl::strings::EncodeBase64(ABytes);
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

// Calls itself for nested objects, each time with the plain form, so everything below the record
// itself is readable text. Read-only properties are written too, although ReadObject does not take
// them back.
void WriteObject(pugi::xml_node AElement, const TPersistent& AObject, TStringForm AStrings) {
    for (const TPropertyInfo& info : AObject.Properties()) {
        const std::string name(info.Name);
        switch (info.Kind) {
            using enum TPropertyKind;
        case pkObject: {
            const TPersistent* nested = info.GetObject(AObject);
            // A null object leaves no element at all, so a later read does not touch that
            // property.
            if (!nested)
                break;
            pugi::xml_node element = AElement.append_child(name.c_str());
            // The tag goes in before the nested properties because it is the element's leading
            // text; ReadObject skips the whole object when it does not match.
            SetText(element, ClassTag(nested->ClassName()));
            WriteObject(element, *nested, TStringForm::stfPlain);
            break;
        }
        case pkStringList: {
            const auto list = std::get<rtl::TStringList>(info.Get(AObject));
            pugi::xml_node element = AElement.append_child(name.c_str());
            SetText(element, ClassTag(kStringListClassName));
            // An empty list is the tag alone, which ReadStringList turns back into an empty list.
            if (!list.empty())
                SetText(element.append_child("DefinedProperties"),
                        OneLineBase64(EncodeStringListStream(list)));
            break;
        }
        case pkString: {
            const auto value = std::get<String>(info.Get(AObject));
            if (value.empty())
                break;
            SetText(AElement.append_child(name.c_str()),
                    AStrings == TStringForm::stfBase64 ? rtl::strings::EncodeBase64Text(value)
                                                       : rtl::strings::ToUtf8(value));
            break;
        }
        case pkInteger:
        case pkCardinal:
        case pkBoolean:
        case pkEnumeration:
        case pkSet:
            // ReadValue parses with the same bracketed set form; changing it on one side only
            // would break the reading of sets.
            SetText(AElement.append_child(name.c_str()),
                    rtl::FormatPropertyValue(info, info.Get(AObject), rtl::TSetForm::sfBracketed));
            break;
        }
    }
}

/// The element's own text with white space around it removed (readers of
/// indented files see the text before the first child element).
std::string_view OwnText(const pugi::xml_node& AElement) {
    // The result points into the document's own text, so it must not be kept beyond the document
    // or a change to this element.
    return rtl::detail::TrimSetText(AElement.text().get());
}

bool HasClassTag(const pugi::xml_node& AElement, std::string_view AClassName) {
    return OwnText(AElement) == ClassTag(AClassName);
}

// Tells an empty list from a damaged one: the right tag without "DefinedProperties" is a valid
// empty list, while a wrong tag, bad Base64 or a bad stream gives nothing, and the property keeps
// its default.
std::optional<TPropertyValue> ReadStringList(const pugi::xml_node& AElement) {
    if (!HasClassTag(AElement, kStringListClassName))
        return std::nullopt;
    const pugi::xml_node stream = AElement.child("DefinedProperties");
    if (!stream)
        return TPropertyValue{rtl::TStringList{}};
    const auto bytes = rtl::strings::DecodeBase64(stream.text().get());
    if (!bytes)
        return std::nullopt;
    auto list = DecodeStringListStream(*bytes);
    if (!list)
        return std::nullopt;
    return TPropertyValue{std::move(*list)};
}

// Converts the element's text by the property's kind. No result means that the text is not a valid
// value, and ReadObject then leaves the property alone.
std::optional<TPropertyValue> ReadValue(const TPropertyInfo& AInfo, const pugi::xml_node& AElement,
                                        TStringForm AStrings) {
    const std::string_view text = AElement.text().get();
    switch (AInfo.Kind) {
        using enum TPropertyKind;
    case pkStringList:
        return ReadStringList(AElement);
    case pkString:
        if (AStrings == TStringForm::stfBase64) {
            auto decoded = rtl::strings::DecodeBase64Text(text);
            return decoded ? std::optional<TPropertyValue>(std::move(*decoded)) : std::nullopt;
        }
        return TPropertyValue{rtl::strings::FromUtf8(text)};
    case pkSet:
        // An empty element is the empty set, as the unbracketed form has it.
        if (rtl::detail::TrimSetText(text).empty())
            return TPropertyValue{rtl::TSetValue{}};
        return rtl::ParsePropertyValue(AInfo, text, rtl::TSetForm::sfBracketed);
    case pkInteger:
    case pkCardinal:
    case pkBoolean:
    case pkEnumeration:
        return rtl::ParsePropertyValue(AInfo, text, rtl::TSetForm::sfBracketed);
    // ReadObject descends into objects itself and hands over the other kinds only.
    case pkObject:
        return std::nullopt;
    }
    return std::nullopt;
}

// Goes by the property table and looks each element up by name, so the order of the elements does
// not matter and unknown ones are ignored. Of several elements with the same name the first
// counts.
void ReadObject(const pugi::xml_node& AElement, TPersistent& AObject, TStringForm AStrings) {
    for (const TPropertyInfo& info : AObject.Properties()) {
        // The lookup needs a null-terminated name, which a string view does not promise.
        const pugi::xml_node element = AElement.child(std::string(info.Name).c_str());
        if (!element)
            continue;
        if (info.Kind == TPropertyKind::pkObject) {
            // The nested object is filled in place; it is neither created nor replaced here, so a
            // null one or one of another class skips the whole element.
            TPersistent* nested = info.EditObject(AObject);
            if (nested && HasClassTag(element, nested->ClassName()))
                ReadObject(element, *nested, TStringForm::stfPlain);
            continue;
        }
        if (info.IsReadOnly())
            continue;
        if (auto value = ReadValue(info, element, AStrings))
            info.Set(AObject, *value);
    }
}

} // namespace

void WriteSerData(pugi::xml_node AParent, const TSerData& ARecord) {
    pugi::xml_node element = AParent.append_child(std::string(ARecord.ClassName()).c_str());
    WriteObject(element, ARecord, TStringForm::stfBase64);
}

IAmSerializable ReadSerData(const pugi::xml_node& AElement) {
    const pugi::xml_node partElement = AElement.child("OpPartType");
    if (!partElement)
        return nullptr;
    // The class has to be settled before the properties are read, since the property table comes
    // from the created record. The stored name becomes a part type first, then that type's
    // successor.
    const TOperationPartType partType =
        MapLegacyPartType(PartTypeFromName(OwnText(partElement)));
    IAmSerializable record = CreateSerData(partType);
    if (!record)
        return nullptr;
    ReadObject(AElement, *record, TStringForm::stfBase64);
    // The element may name an older part type; the record keeps its successor.
    record->OpPartType = partType;
    if (auto* lineFilter = dynamic_cast<TLineFilterData*>(record.get()))
        lineFilter->SetValuesEncoded(true);
    return record;
}

// The returned node is a handle into ADoc and is of no use once the document is gone. "Info" is
// added here, so it precedes whatever the caller appends to the root.
pugi::xml_node StartVersionedDocument(pugi::xml_document& ADoc, const char* ARoot, int AVersion) {
    pugi::xml_node root = ADoc.append_child(ARoot);
    root.append_child("Info")
        .append_child("Version")
        .append_child(pugi::node_pcdata)
        .set_value(std::to_string(AVersion).c_str());
    return root;
}

std::string CompactXmlText(const pugi::xml_document& ADoc) {
    std::ostringstream out;
    ADoc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

bool SaveCompactXml(const pugi::xml_document& ADoc, const std::filesystem::path& AFile) {
    // A bare file name has no folder to create.
    if (AFile.has_parent_path()) {
        std::error_code ec;
        // The return value is also false for a folder that already exists, so only the error code
        // tells a failure.
        std::filesystem::create_directories(AFile.parent_path(), ec);
        if (ec)
            return false;
    }
    const std::string text = CompactXmlText(ADoc);
    // The part is a view of the text, which therefore has to live until the write returns.
    const std::string_view parts[] = {text};
    return platform::WriteFileSafely(AFile, parts) == 0;
}

// ADoc goes to the parser only after some bytes were read, so for xfsMissing it is left as it was.
TXmlFileState LoadXmlDocument(const std::filesystem::path& AFile, pugi::xml_document& ADoc) {
    std::string bytes;
    if (platform::ReadFileBytes(AFile, bytes) != 0 || bytes.empty())
        return TXmlFileState::xfsMissing;
    return settings::LoadXmlText(bytes, ADoc) ? TXmlFileState::xfsLoaded
                                              : TXmlFileState::xfsMalformed;
}

} // namespace morvane::app::actions
