/*
 * Tests how the root attributes of written PI files are read from the FLOXPIXMLHEADER section of
 * an ini file, and that WritePIXmlFile puts the root and its series in the namespace read.
 * ReadPiRootAttributes gives name and value pairs in order, with xmlns present in every case
 * tested.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include "pi/PiSeriesWriter.h"
#include "services/PiNamespace.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// Every PI file we write has a namespace: the one the installation configured, else ours.
TEST(PiRootAttributes, TheNamespaceIsTheConfiguredOneOrOurs) {
    struct Row {
        std::string ini;
        PiRootAttributes attributes;
    };
    const std::string ours = kPiNamespace;
    // Without the section, xmlns is ours. An unlisted xmlns comes first while ATTRIBn lines order
    // the rest, and a listed one takes its listed place. Section and key names match in any case,
    // an empty xmlns falls back to ours, and LF-only lines and bytes before the section are read
    // too.
    const Row rows[] = {
        {"[General]\r\nMaindir=.\r\n", {{"xmlns", ours}}},
        {"[FLOXPIXMLHEADER]\r\nxmlns=urn:site:pi\r\n", {{"xmlns", "urn:site:pi"}}},
        {"[FLOXPIXMLHEADER]\nATTRIB1=version\nversion=1.2\nxmlns=urn:site:pi\n",
         {{"xmlns", "urn:site:pi"}, {"version", "1.2"}}},
        {"[floxpixmlheader]\r\nATTRIB1=version\r\nATTRIB2=xmlns\r\nXMLNS=urn:site:pi\r\nversion=1.2\r\n",
         {{"version", "1.2"}, {"xmlns", "urn:site:pi"}}},
        {"[FLOXPIXMLHEADER]\r\nATTRIB1=xmlns\r\nATTRIB2=version\r\nxmlns=\r\nversion=1.2\r\n",
         {{"xmlns", ours}, {"version", "1.2"}}},
        {"\xEF\xBB\xBF[FLOXPIXMLHEADER]\r\nATTRIB1=xmlns\r\nxmlns=urn:site:pi\r\n",
         {{"xmlns", "urn:site:pi"}}},
    };
    test::TempDir dir;
    for (const Row& row : rows) {
        test::WriteFile(dir.file("vldbatch.ini"), row.ini);
        EXPECT_EQ(ReadPiRootAttributes(dir.file("vldbatch.ini")), row.attributes) << row.ini;
    }
    // A missing ini file gives only our namespace.
    EXPECT_EQ(ReadPiRootAttributes(dir.file("absent.ini")), (PiRootAttributes{{"xmlns", ours}}));
}

TEST(PiRootAttributes, AWrittenFileIsInTheConfiguredNamespace) {
    test::TempDir dir;
    test::WriteFile(dir.file("vldbatch.ini"),
                    "[FLOXPIXMLHEADER]\r\nATTRIB1=version\r\nversion=1.2\r\n"
                    "xmlns=urn:site:pi\r\n");
    test::RecordingSink sink;
    Reporter messages(sink);
    ResultData data({"A"}, {"H"}, {0, 3600});
    bool useCompanion = false;
    PiExportSelection selection;
    PiError error;
    ASSERT_TRUE(WritePIXmlFile(messages, dir.file("out.xml"), ReadPiRootAttributes(dir.file("vldbatch.ini")),
                               data, 1, useCompanion, selection, error))
        << error.description;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network.
    xmlDocPtr document = xmlReadFile(dir.file("out.xml").c_str(), nullptr, XML_PARSE_NONET);
    ASSERT_NE(document, nullptr);
    const xmlNode* root = xmlDocGetRootElement(document);
    ASSERT_NE(root->ns, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->ns->href), "urn:site:pi");
    for (const xmlNode* child = root->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            // Equal pointers mean the series use the namespace declared on the root, not a
            // declaration of their own.
            EXPECT_EQ(child->ns, root->ns);  // the series are in it too
        }
    }
    xmlFreeDoc(document);
}

}  // namespace
}  // namespace vld
