// Fuzz entry for the entity grammar and the PRN cleaner: any bytes are taken as an entity file, an
// entity body and a PRN file at once. Besides crashes it stops on broken invariants: spans outside the
// text, a token taken without progress, a table part out of order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "entity/EntityScanner.h"
#include "entity/EntityText.h"
#include "entity/PrnFile.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckEntities(const std::string& text, const char* keyword) {
    vld::EntityScanner scanner(text, keyword);
    vld::EntitySpan span;
    while (scanner.Next(span)) {
        Require(span.begin < span.bodyBegin && span.bodyBegin <= span.bodyEnd && span.bodyEnd < span.end &&
                span.end <= text.size());
        const std::string_view body = scanner.Body(span);
        const vld::entity::TablePart table = vld::entity::FindTablePart(body);
        Require(!table.HasTable() ||
                (table.rowsBegin <= body.size() &&
                 (!table.Complete() || (table.rowsBegin <= table.rowsEnd && table.end <= body.size()))));
        Require(vld::entity::WithoutTablePart(body).size() <= body.size());
        vld::EntityParser::GetTableText(body);
        vld::GetPDINFromEntity(std::string(body));
        vld::entity::FindAttributeValue(body, "id");
    }
    vld::EntityScanner(text, keyword).FindId("1", span);
}

void CheckTokens(const std::string& text, const std::string& delimiter) {
    std::string rest = text;
    while (!rest.empty()) {
        const std::size_t before = rest.size();
        vld::EntityParser::NextToken(rest, delimiter);
        Require(rest.size() < before);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* keyword : {"FLBO", "CNTL", "TBLE", "PDIN"}) {
        CheckEntities(text, keyword);
    }
    CheckTokens(text, " ");
    CheckTokens(text, "version");
    vld::EntityParser::GetAttributeValue(text, "id");
    vld::EntityParser::GetAttributeValues(text, "q_", 4);
    vld::EntityParser::SplitTableRow(text, 3);
    vld::ReplaceAttributeValue(text, "ty", "2");
    std::string stripped = text;
    vld::Strip_VbCrLf_FromEntity(stripped);
    std::ostringstream streamed;
    vld::WriteWithSingleLineBreaks(streamed, vld::StrippedEntityEdges(text));
    Require(streamed.str() == stripped);
    const std::string cleaned = vld::CleanPrnText(text);
    Require(cleaned.empty() || cleaned.ends_with("<\r\n"));
    Require(cleaned.find('"') == std::string::npos);
    return 0;
}
