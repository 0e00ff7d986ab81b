/*
 * Writes a minimal document through PiXmlWriter into a ReplacingFile, commits it, and parses the
 * result with libxml2. The test then checks that the first child element's text and its id
 * attribute both read back as the expected UTF-8 for every input row. Each row pairs raw input
 * bytes with that expected text. The rows cover markup characters, control characters and NUL,
 * characters XML 1.0 excludes, an encoded surrogate, and Latin-1 bytes.
 */
#include "pi/PiXmlWriter.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <memory>

#include "platform/ReplacingFile.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// Ids and texts come from model files and other programs: whatever bytes they hold, the file must
// read back, with what XML 1.0 cannot hold replaced by U+FFFD.
TEST(PiXmlWriter, TextsAndAttributeValuesAlwaysReadBack) {
    const std::string replacement = "\xEF\xBF\xBD";
    // The second row builds its input with an explicit '\0', because a string literal would end at
    // the NUL.
    const std::pair<std::string, std::string> rows[] = {
        {"N1 & <N2> \"q\"", "N1 & <N2> \"q\""},
        {std::string("bell\x07 nul") + '\0' + "end", "bell" + replacement + " nul" + replacement + "end"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", replacement + replacement},
        {"\xED\xA0\x80 lone surrogate", replacement + " lone surrogate"},
        {"Latin-1 \xE9t\xE9", "Latin-1 \xC3\xA9t\xC3\xA9"},
    };
    test::TempDir dir;
    for (const auto& [text, expected] : rows) {
        std::string reason;
        std::unique_ptr<platform::ReplacingFile> file =
            platform::ReplacingFile::Create(dir.file("out.xml"), reason);
        ASSERT_TRUE(file) << reason;
        {
            // The writer's lifetime ends in this inner scope, before Commit is called on the file.
            PiXmlWriter xml(*file);
            xml.StartDocument();
            xml.StartElement("TimeSeries");
            // Attributes are set after TimeSeries has started, yet the id is read from locationId,
            // so they go to the next element written.
            xml.Attributes = {{"id", text}};
            xml.WriteSimpleElement("locationId", text, false);
            xml.EndDocument();
        }
        ASSERT_TRUE(file->Commit(reason)) << reason;
        // XML_PARSE_NONET keeps the parser from fetching anything over the network.
        xmlDocPtr document = xmlReadFile(dir.file("out.xml").c_str(), nullptr, XML_PARSE_NONET);
        ASSERT_NE(document, nullptr) << test::ReadFile(dir.file("out.xml"));
        xmlNode* element = xmlDocGetRootElement(document)->children;
        // Skips whitespace text nodes under the root element to reach the locationId element.
        while (element->type != XML_ELEMENT_NODE) {
            element = element->next;
        }
        xmlChar* content = xmlNodeGetContent(element);
        xmlChar* id = xmlGetProp(element, BAD_CAST "id");
        EXPECT_EQ(reinterpret_cast<const char*>(content), expected);
        EXPECT_EQ(reinterpret_cast<const char*>(id), expected);
        // libxml2 allocates these strings and the document, so they are released with its own free
        // functions.
        xmlFree(content);
        xmlFree(id);
        xmlFreeDoc(document);
    }
}

}  // namespace
}  // namespace vld
