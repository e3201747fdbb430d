// The corps database's answer: any document is either refused as unusable or read into an import
// plan whose log lines are single lines and whose values lie within their limits.

#include "FuzzCheck.h"

#include "shell/DatabaseImport.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<RecordDocument> document = RecordDocument::parse(InputBytes(data, size));
    if (!document)
        return 0;
    const RecordImportPlan plan = PlanRecordImport(*document);
    for (const QString& line : plan.log)
        FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r'));
    static const QSet<int> positions = {-10, -4, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    FUZZ_CHECK(positions.contains(plan.positionIndex));
    FUZZ_CHECK(plan.afterPositionLine <= plan.log.size());
    if (plan.outcome == RecordImportPlan::Outcome::Finished) {
        FUZZ_CHECK(plan.log.last() == QStringLiteral("Import finished."));
        FUZZ_CHECK(plan.afterPositionLine > 0 && plan.finalPositionIndex() >= 0);
        FUZZ_CHECK(plan.rankIndex >= 0 && plan.rankIndex <= 15);
        FUZZ_CHECK(plan.decorations.size() == ImportedDecorationElements().size());
    }
    for (const DecorationImport& value : plan.decorations)
        FUZZ_CHECK(value.value >= 0 && value.value <= value.decoration->maximum);
    if (plan.honorGuardIndex)
        FUZZ_CHECK(*plan.honorGuardIndex >= 0 && *plan.honorGuardIndex <= 20);
    return 0;
}
