#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "entity/KeyedTexts.h"

namespace vld {

// Drops blanks and line breaks from the end of an entity text and turns every doubled CR LF into one.
void Strip_VbCrLf_FromEntity(std::string& text);
// The two halves of it, for writers of large files that write an entity straight from the text it was
// read from: the text without its surrounding blanks and its closing line breaks, and the text written
// with its doubled CR LFs as one.
std::string_view StrippedEntityEdges(std::string_view text);
void WriteWithSingleLineBreaks(std::ostream& out, std::string_view text);

// The PDIN block of an entity text, "PDIN" to "pdin" joined by single blanks with quoted tokens kept in
// their quotes (the period string "''" must survive a rewrite); empty when the text has none.
std::string GetPDINFromEntity(const std::string& text);

// The text with the value token after attribute replaced by value (quoted when the old one was, or when
// value holds a blank or is empty). The tokens before it are rebuilt with single blanks and a leading
// blank; the text after it is kept as it was. The attribute is looked for where it starts the text or
// follows a blank, a tab or a line end; inside a quoted name it never matches.
std::string ReplaceAttributeValue(const std::string& text, const std::string& attribute,
                                  const std::string& value);

// Fills ids (key and item alike) with the ids of the entities of keyword whose first line holds marker,
// each id once, in file order; an empty marker takes every entity with an id. False when the file
// cannot be read, with ids holding what was collected.
bool CollectEntityIds(const std::string& file, const std::string& keyword, const std::string& marker,
                      KeyedTexts& ids);

// Appended to a body without a table when a writer needs one, in the line end of the entity's file;
// ReplaceEntityWithTable puts the rows of a PRN file in the place of the "??".
std::string TablePlaceholder(std::string_view lineEnd);

}  // namespace vld
