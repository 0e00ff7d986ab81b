/*
 * Tests the schema binding layer underneath the XML batch format: optional properties guarded by
 * valid flags, choice types whose alternatives exclude one another, enumerations converted to and
 * from their schema texts, the class factory, collections indexed from one, and whole documents
 * parsed by ParseBatchDocument and written by BatchDocumentText. Failures surface as BindingError
 * or Failure exceptions whose number, source and description the tests compare exactly. The last
 * test reads the shipped schema with libxml2 and checks that each enumeration in the program has
 * the same value list, in the same order.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <functional>

#include "batch/SchemaValidation.h"
#include "batch/enmSubParType.h"
#include "batch/schema/BatchDocument.h"
#include "batch/schema/ClassFactory.h"
#include "batch/schema/XmlEnumerations.h"

namespace vld {
namespace {

// The BindingError a call raises.
BindingError Raised(const std::function<void()>& call) {
    // Runs the call and returns the BindingError it throws. If nothing is thrown the test is
    // marked failed, and a placeholder error is returned so that the caller's checks can still
    // run.
    try {
        call();
    } catch (const BindingError& error) {
        return error;
    }
    ADD_FAILURE() << "no binding error raised";
    return BindingError(0, "", "");
}

std::string Document(const std::string& body) {
    // Wraps the body after a general section holding version, projectDir and caseName, the parts
    // the parser requires, inside the batch namespace.
    return "<?xml version=\"1.0\"?>\n<veldoAdvancedBatch xmlns=\"http://www.vldbatch.org/flox\">"
           "<general><version>2.1</version><projectDir>p.lit</projectDir><caseName>Base</caseName></"
           "general>" +
           body + "</veldoAdvancedBatch>";
}

TEST(XmlBinding, ReadingAnInvalidOptionalPropertyRaisesError7) {
    GeneralComplexType general;
    // The property was never set, so reading it raises error 7; the source names the type and the
    // property, and the description names the flag to set.
    const BindingError error = Raised([&] { general.StoreFLOXState.Get(); });
    EXPECT_EQ(error.number, 7);
    EXPECT_EQ(error.source, "GeneralComplexType.StoreFLOXState");
    EXPECT_EQ(error.description(),
              "The Property storeFLOXState is not valid. Set storeFLOXStateValid = true");
}

TEST(XmlBinding, ChangingTheValidFlagResetsTheValue) {
    GeneralComplexType general;
    EXPECT_FALSE(general.ClearWorkingDirectories.IsValid());
    // Set marks the property valid. Setting the flag to true again while it is already valid keeps
    // the false value, but after a change to false and back to true the value reads true.
    general.ClearWorkingDirectories.Set(false);
    EXPECT_TRUE(general.ClearWorkingDirectories.IsValid());
    general.ClearWorkingDirectories.SetIsValid(true);
    EXPECT_FALSE(general.ClearWorkingDirectories.Get());
    general.ClearWorkingDirectories.SetIsValid(false);
    general.ClearWorkingDirectories.SetIsValid(true);
    EXPECT_TRUE(general.ClearWorkingDirectories.Get());
    MapStackComplexType stack;
    // Unlike the general flags, Module is valid from construction, with value 0.
    EXPECT_TRUE(stack.Module.IsValid());
    EXPECT_EQ(stack.Module.Get(), 0);
}

TEST(XmlBinding, SelectingAnAlternativeClearsTheOthers) {
    ClassChoice choice;
    EXPECT_EQ(choice.ChoiceSelectedElement(), "");
    // Each Set replaces the selected alternative, and ChoiceSelectedElement names the element of
    // the current one, or is empty when none has been chosen.
    choice.SetClassValue(1.5f);
    choice.SetClassFile("a.prn");
    EXPECT_EQ(choice.ChoiceSelectedElement(), "classFile");
    EXPECT_FALSE(choice.ClassValue().IsValid());
    choice.SetClassPiFile({});
    EXPECT_FALSE(choice.ClassFile().IsValid());
    EXPECT_TRUE(choice.PiFile().has_value());

    OutputComplexType output;
    output.SelectXmlFile().XmlFile = "adapter.xml";
    // Selecting the user-defined alternative discards the adapter file, and the reported element
    // is veldoLocationId, the name of the element that holds the location.
    output.SelectUserDefined().VeldoLocationId = "N1";
    EXPECT_FALSE(output.XmlFile().has_value());
    EXPECT_EQ(output.ChoiceSelectedElement(), "veldoLocationId");
}

TEST(XmlBinding, EnumerationsConvertBothWaysAndRaiseError9) {
    // Surrounding blanks and a newline are trimmed before matching, so " 2dwaq\n" converts like
    // "2dwaq".
    EXPECT_EQ(EnumFromString(MapstackModuesSimpleType, " 2dwaq\n"), 1);
    EXPECT_EQ(EnumFromString(OutputFileSimpleType, "wwtpdt"), 44);
    EXPECT_EQ(EnumToString(OutputFileFuonSimpleType, 3), "max");
    EXPECT_EQ(EnumFromString(SubParameterpeSimpleType, "1d_flow_dam"), 52);

    BindingError error = Raised([] { EnumFromString(MapstackModuesSimpleType, "3dflow"); });
    EXPECT_EQ(error.number, 9);
    EXPECT_EQ(error.source, "MapstackModuesSimpleTypeFromString");
    EXPECT_EQ(error.description(), "Unknown enumeration value for MapstackModuesSimpleType [3dflow]");
    // The enumerator name Copy is not one of the accepted texts, so conversion fails with error 9.
    EXPECT_EQ(Raised([] { EnumFromString(ProcessingAconSimpleType, "Copy"); }).number, 9);
    // Index 3 converts for OutputFileFuonSimpleType but not for OutputFileFoatSimpleType; each
    // enumeration has its own range, and the ToString source is named after the type.
    error = Raised([] { EnumToString(OutputFileFoatSimpleType, 3); });
    EXPECT_EQ(error.source, "OutputFileFoatSimpleTypeToString");
    EXPECT_EQ(error.description(), "Unknown enumeration value for OutputFileFoatSimpleType [3]");
}

TEST(XmlBinding, ObjectsAreCreatedByKind) {
    EXPECT_STREQ(CreateBindingObject(BindingClassId::JobComplexType)->ClassName(), "JobComplexType");
    // None and an id outside the known classes fail differently: error 1 for None, error 2 for an
    // unknown id.
    BindingError error = Raised([] { CreateBindingObject(BindingClassId::None); });
    EXPECT_EQ(error.number, 1);
    EXPECT_EQ(error.source, "ClassFactory");
    EXPECT_EQ(error.description(), "Invalid Class (NONE)");
    error = Raised([] { CreateBindingObject(static_cast<BindingClassId>(999)); });
    EXPECT_EQ(error.number, 2);
    EXPECT_EQ(error.description(), "Unknown Class id");
}

TEST(XmlBinding, CollectionsCountFromOne) {
    JobsComplexType jobs;
    // AddNew returns the new item so it can be filled in place, while Add appends a copy of a
    // default job.
    jobs.Job.AddNew().JobName.Set("first");
    jobs.Job.Add(JobComplexType());
    EXPECT_EQ(jobs.Job.Count(), 2);
    EXPECT_EQ(jobs.Job.Item(1).JobName.Get(), "first");
    // Removing item 1 moves the default job to position 1, whose name is not valid, and position 2
    // then raises error 9.
    jobs.Job.Remove(1);
    EXPECT_FALSE(jobs.Job.Item(1).JobName.IsValid());
    EXPECT_EQ(Raised([&] { jobs.Job.Item(2); }).number, 9);
}

TEST(XmlDocument, AbsentOptionalElementsReadBackNotValid) {
    // With an empty body the optional general fields read back not valid, the optional parameters
    // part is absent, and the map stack list is empty.
    const veldoAdvancedBatch root = ParseBatchDocument(Document(""));
    EXPECT_FALSE(root.General.CaseDir.IsValid());
    EXPECT_EQ(Raised([&] { root.General.CaseDir.Get(); }).number, 7);
    EXPECT_FALSE(root.Parameters.has_value());
    EXPECT_EQ(root.MapStack.Count(), 0);
}

TEST(XmlDocument, ClassEntriesKeepTheirKindsInDocumentOrder) {
    const veldoAdvancedBatch root = ParseBatchDocument(Document(
        "<parameters><parameter><subParameter><type>flow_qt_boundary</type><classValue>1.5</classValue>"
        "<classFile>a.prn</classFile><classPiFile>q.xml</classPiFile><locationId>L</locationId>"
        "<parameterId>Q.obs</parameterId></subParameter></parameter></parameters>"));
    const SubParameterComplexType& subParameter = root.Parameters->Parameter.Item(1).SubParameter.Item(1);
    EXPECT_EQ(subParameter.Type, 7);
    // The three class elements stay in one list in document order. The locationId and parameterId
    // that follow the classPiFile belong to that PI file entry.
    ASSERT_EQ(subParameter.Classes.Count(), 3);
    EXPECT_EQ(subParameter.Classes.Item(1).ClassValue().Get(), 1.5f);
    EXPECT_EQ(subParameter.Classes.Item(2).ClassFile().Get(), "a.prn");
    EXPECT_EQ(subParameter.Classes.Item(3).PiFile()->ParameterId, "Q.obs");
}

TEST(XmlDocument, NewUserDefinedOutputCarriesFunctionAndFormatDefaults) {
    veldoAdvancedBatch root;
    // Only the location is set, so the function and file format in the text must be defaults the
    // writer supplies, and the result still has to fit the schema.
    root.Outputs.emplace().Output.AddNew().SelectUserDefined().VeldoLocationId = "N1";
    const std::string text = BatchDocumentText(root);
    EXPECT_NE(text.find("<function>none</function>"), std::string::npos);
    EXPECT_NE(text.find("<outputFileFormat>veldo_his</outputFileFormat>"), std::string::npos);
    EXPECT_EQ(test::SchemaErrors(text), "");
}

// Names and paths come from users and model files: whatever bytes they hold, the document reads back,
// with what XML 1.0 cannot hold replaced by U+FFFD.
TEST(XmlDocument, TextsReadBackWithWhatXmlCannotHoldReplaced) {
    const std::string replacement = "\xEF\xBF\xBD";
    // The first row must come back exactly, escaping and line breaks included. In the other rows
    // every byte sequence XML 1.0 cannot hold becomes one replacement character, and the last row
    // comes back re-encoded as UTF-8, so the output differs from the input bytes.
    const std::pair<std::string, std::string> rows[] = {
        {"Base & <copy>\r\n\tend", "Base & <copy>\r\n\tend"},
        {"esc\x1B form\x0C", "esc" + replacement + " form" + replacement},
        {"\xEF\xBF\xBE\xED\xA0\x80", replacement + replacement},
        {"Latin-1 \xE9t\xE9", "Latin-1 \xC3\xA9t\xC3\xA9"},
    };
    for (const auto& [name, expected] : rows) {
        veldoAdvancedBatch root;
        root.General.CaseName = name;
        const std::string text = BatchDocumentText(root);
        EXPECT_EQ(test::SchemaErrors(text), "") << name;
        EXPECT_EQ(ParseBatchDocument(text).General.CaseName, expected);
    }
}

TEST(XmlDocument, DocumentsThatDoNotFitAreRefused) {
    // Each row pairs a document with a part of the error text it must raise. An empty expectation
    // means the parse has to succeed.
    const std::pair<std::string, std::string> rows[] = {
        {"<veldoAdvancedBatch", "Line 1, column 20: "},
        {Document("<mapStack><fileName>m</fileName><fileMask>*</fileMask><geoDatum>RD</geoDatum>"
                  "<locationId>l</locationId><parameterId>p</parameterId><timeStep>h</timeStep>"
                  "<module>3dflow</module></mapStack>"),
         "Unknown enumeration value for MapstackModuesSimpleType [3dflow]"},
        {"<veldoAdvancedBatch xmlns=\"http://www.vldbatch.org/flox\"><general><version>1</version>"
         "<caseName>Base</caseName></general></veldoAdvancedBatch>",
         "Line 1: element 'projectDir' expected in element 'general', found 'caseName'"},
        {Document("<parameters><parameter><subParameter><type>rainfallfile</type></subParameter></parameter>"
                  "</parameters>"),
         "element 'classValue' expected in element 'subParameter'"},
        {Document("<states><stateXmlOutputFile>s</stateXmlOutputFile><state/></states>"), "readLocation"},
        {Document("<jobs/><jobs/>"),
         "Line 2: element 'jobs' is not expected in element 'veldoAdvancedBatch'"},
        {Document("<sideViewPaths/>"),
         "element 'sideViewPath' expected in element 'sideViewPaths' at least 1"},
        {Document("<jobs><job><parameter><classIndex>x</classIndex></parameter></job></jobs>"),
         "'x' is not a valid int value of element 'classIndex'"},
        {Document("<jobs><job><parameter><classIndex>3000000000</classIndex></parameter></job></jobs>"),
         "not a valid int value"},
        {Document("stray text"), "text is not allowed in element 'veldoAdvancedBatch'"},
        {"<veldoAdvancedBatch><general/></veldoAdvancedBatch>", "its root must be veldoAdvancedBatch"},
        {"<!DOCTYPE v [<!ENTITY e \"Base\">]>\n" + Document("").substr(22), ""},
    };
    for (const auto& [text, expected] : rows) {
        try {
            ParseBatchDocument(text);
            EXPECT_EQ(expected, "") << text;
        } catch (const Failure& failure) {
            EXPECT_NE(expected, "") << failure.description();
            EXPECT_NE(failure.description().find(expected), std::string::npos) << failure.description();
        }
    }
}

// A reference to a declared entity is refused rather than expanded, so projectDir never receives
// the declared text.
TEST(XmlDocument, EntitiesAreNotSubstituted) {
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE veldoAdvancedBatch [<!ENTITY e \"secret\">]>\n"
        "<veldoAdvancedBatch xmlns=\"http://www.vldbatch.org/flox\"><general><version>2.1</version>"
        "<projectDir>&e;</projectDir><caseName>Base</caseName></general></veldoAdvancedBatch>";
    try {
        ParseBatchDocument(text);
        ADD_FAILURE() << "entity reference accepted";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description(), "Line 3: element 'projectDir' may only hold text");
    }
}

// The schema file lists the same enumeration values, in the same order, as the program.
TEST(XmlSchemaFile, EnumerationsMatchTheProgram) {
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network while reading the
    // schema.
    xmlDocPtr schema = xmlReadFile(test::ShippedSchema().c_str(), nullptr, XML_PARSE_NONET);
    ASSERT_NE(schema, nullptr);
    for (const XmlEnumeration* enumeration :
         {&SubParameterpeSimpleType, &OutputFileSimpleType, &OutputFileFuonSimpleType,
          &OutputFileFoatSimpleType, &ProcessingAconSimpleType, &MapstackModuesSimpleType}) {
        std::vector<std::string> values;
        // Scans the top-level elements of the schema for the one whose name attribute equals the
        // enumeration's name, then collects the value attribute of each element child of its last
        // element child.
        for (xmlNodePtr type = xmlDocGetRootElement(schema)->children; type; type = type->next) {
            xmlChar* name = type->type == XML_ELEMENT_NODE ? xmlGetProp(type, BAD_CAST "name") : nullptr;
            if (name && std::string(reinterpret_cast<char*>(name)) == enumeration->name) {
                for (xmlNodePtr node = xmlLastElementChild(type)->children; node; node = node->next) {
                    if (node->type == XML_ELEMENT_NODE) {
                        xmlChar* value = xmlGetProp(node, BAD_CAST "value");
                        values.emplace_back(reinterpret_cast<char*>(value));
                        xmlFree(value);
                    }
                }
            }
            xmlFree(name);
        }
        // Comparing whole vectors checks count, text and order at once, so an added, missing or
        // reordered value fails here.
        EXPECT_EQ(values, std::vector<std::string>(enumeration->texts.begin(), enumeration->texts.end()))
            << enumeration->name;
    }
    xmlFreeDoc(schema);
}

}  // namespace
}  // namespace vld
