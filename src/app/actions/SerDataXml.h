#pragma once
// The XML form that profiles and the defaults file share: compact documents
// (UTF-8 without byte-order mark or declaration, no white space between
// elements) and the record element of a parameter record.
//
// A record element is named after the record's class and holds one element
// per serialisable property in table order: integers, enumerations, Booleans
// and sets ("[a,b]") always; strings only when not empty, as Base64 of their
// UTF-8 bytes for the record's own strings and as plain text inside nested
// objects; a nested object as "(" + its class name + ")" followed by its own
// property elements; a string list as "(TStringList)" followed, when it has
// entries, by "DefinedProperties" holding the one-line Base64 of its
// component-stream form.

#include "app/actions/SerTypes.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace morvane::app::actions {

/// The class name a string list is stored under.
inline constexpr std::string_view kStringListClassName = "TStringList";

/// Appends the record element of ARecord to AParent.
void WriteSerData(pugi::xml_node AParent, const TSerData& ARecord);

/// Reads a record element. The part type named by its "OpPartType" child
/// (without regard to case; the part types of older profiles mapped to their
/// successors) chooses the class; the record starts with that part type's
/// defaults, and every property with a setter whose element is present and
/// valid is read. An unknown member name, a damaged string or string list, or
/// a nested object of another class leaves that property at its default. A
/// line-filter record is marked so that its items are decoded when first
/// used. Empty when "OpPartType" is missing or names no part type with a
/// record.
IAmSerializable ReadSerData(const pugi::xml_node& AElement);

/// Starts a document with the root element ARoot holding "Info" with
/// "Version" AVersion; returns the root.
pugi::xml_node StartVersionedDocument(pugi::xml_document& ADoc, const char* ARoot, int AVersion);

/// The document as compact UTF-8 text (no declaration, no byte-order mark, no
/// white space between elements, empty elements self-closing).
std::string CompactXmlText(const pugi::xml_document& ADoc);

/// Writes the compact text, creating the folder with its parents. The old
/// file is replaced only once the new one is complete. False when the folder
/// cannot be created or writing fails.
bool SaveCompactXml(const pugi::xml_document& ADoc, const std::filesystem::path& AFile);

/// How reading a document from a file went.
MORVANE_ENUM(TXmlFileState, xfsMissing, xfsMalformed, xfsLoaded)

/// Reads a document: xfsMissing when the file does not exist, cannot be read
/// or is empty (0 bytes), xfsMalformed when it is not well-formed XML.
TXmlFileState LoadXmlDocument(const std::filesystem::path& AFile, pugi::xml_document& ADoc);

} // namespace morvane::app::actions
