#include "app/shared/XmlFiles.h"

#include "platform/AtomicFileWriter.h"
#include "platform/FileIO.h"
#include "rtl/strings/Base64.h"

#include <charconv>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <system_error>

namespace morvane::app::shared {

using rtl::TPersistent;
using rtl::TPropertyInfo;
using rtl::TPropertyKind;

namespace {

constexpr unsigned kParseOptions = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata;

std::string ValueText(const TPropertyInfo& AInfo, const TPersistent& AObject,
                      TStringStorage AStrings) {
    const rtl::TPropertyValue value = AInfo.Get(AObject);
    if (AInfo.Kind == TPropertyKind::pkString && AStrings == TStringStorage::ssBase64)
        return rtl::strings::EncodeBase64Text(std::get<rtl::strings::String>(value));
    return rtl::FormatPropertyValue(AInfo, value, rtl::TSetForm::sfPlain);
}

bool ReadValue(const TPropertyInfo& AInfo, std::string_view AText, TPersistent& AObject,
               TStringStorage AStrings) {
    if (AInfo.Kind == TPropertyKind::pkString && AStrings == TStringStorage::ssBase64) {
        auto decoded = rtl::strings::DecodeBase64Text(AText);
        return decoded && AInfo.Set(AObject, std::move(*decoded));
    }
    auto value = rtl::ParsePropertyValue(AInfo, AText, rtl::TSetForm::sfPlain);
    return value && AInfo.Set(AObject, *value);
}

} // namespace

bool LoadXmlFile(const std::filesystem::path& AFile, pugi::xml_document& ADoc) {
    std::string bytes;
    if (platform::ReadFileBytes(AFile, bytes) != 0)
        return false;
    return LoadXmlText(bytes, ADoc);
}

bool LoadXmlText(std::string_view AXml, pugi::xml_document& ADoc) {
    return static_cast<bool>(
        ADoc.load_buffer(AXml.data(), AXml.size(), kParseOptions, pugi::encoding_auto));
}

void StartXmlDocument(pugi::xml_document& ADoc) {
    ADoc.reset();
    pugi::xml_node declaration = ADoc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
}

bool SaveXmlFile(const pugi::xml_document& ADoc, const std::filesystem::path& AFile) {
    std::error_code ec;
    if (AFile.has_parent_path()) {
        std::filesystem::create_directories(AFile.parent_path(), ec);
        if (ec)
            return false;
    }
    std::ostringstream out;
    ADoc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string text = out.str();
    const std::string_view parts[] = {text};
    return platform::WriteFileSafely(AFile, parts) == 0;
}

void WriteProperties(pugi::xml_node AParent, const TPersistent& AObject,
                     std::span<const std::string_view> ANames, TStringStorage AStrings) {
    for (std::string_view name : ANames) {
        const TPropertyInfo* info = rtl::FindProperty(AObject, name);
        if (!info || info->Kind == TPropertyKind::pkObject || !info->Get)
            continue;
        pugi::xml_node element = AParent.append_child(std::string(name).c_str());
        const std::string text = ValueText(*info, AObject, AStrings);
        if (!text.empty())
            element.text().set(text.c_str());
    }
}

std::vector<pugi::xml_node> NumberedElements(const pugi::xml_node& AParent,
                                             std::string_view APrefix) {
    std::size_t elements = 0;
    for (const pugi::xml_node& child : AParent.children())
        if (child.type() == pugi::node_element)
            ++elements;
    std::vector<pugi::xml_node> numbered(elements);
    for (const pugi::xml_node& child : AParent.children()) {
        const std::string_view name = child.name();
        if (child.type() != pugi::node_element || !name.starts_with(APrefix))
            continue;
        const std::string_view digits = name.substr(APrefix.size());
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (ec != std::errc{} || end != digits.data() + digits.size() ||
            (digits.size() > 1 && digits.front() == '0'))
            continue;
        if (index < numbered.size() && !numbered[index])
            numbered[index] = child;
    }
    return numbered;
}

std::size_t ReadProperties(const pugi::xml_node& AParent, TPersistent& AObject,
                           std::span<const std::string_view> ANames, TStringStorage AStrings) {
    std::size_t read = 0;
    for (std::string_view name : ANames) {
        const TPropertyInfo* info = rtl::FindProperty(AObject, name);
        if (!info || info->IsReadOnly() || info->Kind == TPropertyKind::pkObject)
            continue;
        const pugi::xml_node element = AParent.child(std::string(name).c_str());
        if (!element)
            continue;
        if (ReadValue(*info, element.text().get(), AObject, AStrings))
            ++read;
    }
    return read;
}

} // namespace morvane::app::shared
