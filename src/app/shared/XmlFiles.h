#pragma once
// The XML files of the settings: reading and writing a document, and the
// generic reading and writing of an object's named properties as child
// elements named like the properties.

#include "rtl/core/Properties.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace morvane::app::shared {

/// Reads a document; false when the file is missing, unreadable or not
/// well-formed XML. Line breaks and blank-only texts are kept as they are.
bool LoadXmlFile(const std::filesystem::path& AFile, pugi::xml_document& ADoc);
bool LoadXmlText(std::string_view AXml, pugi::xml_document& ADoc);

/// The elements of AParent named APrefix followed by an index in the form the
/// writers use (0, 1, 2, ...: no sign, no leading zeros), by index, for the
/// indices below the number of AParent's elements. The first of equal names
/// counts; a missing index stays an empty node. One pass over the children,
/// however many a file holds.
std::vector<pugi::xml_node> NumberedElements(const pugi::xml_node& AParent,
                                             std::string_view APrefix);

/// Starts a document with the declaration version "1.0", encoding "UTF-8".
void StartXmlDocument(pugi::xml_document& ADoc);

/// Writes the document indented as UTF-8, creating the folder with its
/// parents. The old file is replaced only once the new one is complete, so a
/// failure leaves it as it was. False when the folder cannot be created or
/// writing fails.
bool SaveXmlFile(const pugi::xml_document& ADoc, const std::filesystem::path& AFile);

/// How string properties are kept in element texts.
MORVANE_ENUM(TStringStorage, ssPlain, ssBase64)

/// Appends one child element per named property to AParent, in the order of
/// ANames, holding the property's value text: integers in decimal, Booleans
/// "True" or "False", enumeration members by name, sets as member names
/// joined by commas (empty for the empty set), strings as held or as Base64
/// of their UTF-8 text. Names without a property are skipped.
void WriteProperties(pugi::xml_node AParent, const rtl::TPersistent& AObject,
                     std::span<const std::string_view> ANames, TStringStorage AStrings);

/// Reads the named properties from the child elements of AParent. A missing
/// element, an unreadable value (wrong type, unknown member, invalid Base64)
/// or a read-only property leaves the property as it was. Returns how many
/// were read.
std::size_t ReadProperties(const pugi::xml_node& AParent, rtl::TPersistent& AObject,
                           std::span<const std::string_view> ANames, TStringStorage AStrings);

} // namespace morvane::app::shared

namespace morvane::app::settings {
// The XML helpers were part of the settings; their users keep the names.
using shared::LoadXmlFile;
using shared::LoadXmlText;
using shared::NumberedElements;
using shared::ReadProperties;
using shared::SaveXmlFile;
using shared::StartXmlDocument;
using shared::TStringStorage;
using shared::WriteProperties;
} // namespace morvane::app::settings
