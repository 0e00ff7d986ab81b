/*
 * Reads a dambreak's PI time series. It tells each series' role by its parameter id and whether
 * and to which side the dike breaks, and from these it derives the crest-level table and crest
 * width of the breach weir. The activation series drives everything: crest and width series are
 * used only when they start at its moment. Values are addressed by step from 1 to lValCounter, and
 * missing steps are recognised by each series' own missing value.
 */
#include "modelinput/dams/DambreakSeries.h"

#include <array>
#include <cmath>
#include <limits>

#include "base/DateTime.h"
#include "base/MissingValue.h"
#include "base/NumberText.h"
#include "base/TextCase.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// The crest level given to every step at which the breach is closed.
constexpr float kClosedCrest = 999999;
constexpr float kDefaultWidth = 10;

bool Missing(const clsSeries& series, std::int32_t i) {
    return IsMissing(series.sngValues(i), series.sngMissingValue);
}

// Active at step i: a value that is neither missing nor 0.
bool Active(const clsSeries& activation, std::int32_t i) {
    return !Missing(activation, i) && activation.sngValues(i) != 0;
}

// A series fits the activation when it starts at the same moment; with sameLength also when it holds as
// many values.
bool Fits(const clsSeries& activation, const clsSeries& other, bool sameLength) {
    return other.StartTime() == activation.StartTime() &&
           (!sameLength || other.lValCounter() == activation.lValCounter());
}

// The first step at which the dike is broken; 0 when it never is.
std::int32_t FirstActiveStep(const clsSeries& activation) {
    for (std::int32_t i = 1; i <= activation.lValCounter(); ++i) {
        if (Active(activation, i)) {
            return i;
        }
    }
    return 0;
}

// A width for a message; a missing one shows as such.
std::string WidthText(float width) {
    return std::isnan(width) ? std::string("missing") : FormatShortSingle(width);
}

}  // namespace

DambreakRole DambreakRoleOf(const std::string& parameterId) {
    struct RoleWords {
        DambreakRole role;
        std::array<const char*, 4> words;
    };
    // The ids are lowercased and searched by substring in this order, and the first hit wins:
    // "breach_width" is Activation, not Width. A nullptr ends a shorter word list.
    static constexpr std::array<RoleWords, 3> kRoles{{
        {DambreakRole::Activation, {"breuk", "breach", "active", nullptr}},
        {DambreakRole::CrestLevel, {"crest", "kruin", "hoogte", "niveau"}},
        {DambreakRole::Width, {"breedte", "width", "widht", nullptr}},
    }};
    const std::string id = ToLowerAscii(parameterId);
    for (const RoleWords& role : kRoles) {
        for (const char* word : role.words) {
            if (word != nullptr && id.find(word) != std::string::npos) {
                return role.role;
            }
        }
    }
    return DambreakRole::None;
}

bool TakesPartInDambreak(const clsSeries& series) {
    return FirstActiveStep(series) != 0;
}

bool AnalyseActivation(clsSeries& activation, int& side, std::string& message) {
    bool below = false;
    bool above = false;
    // Values are rewritten in place to -1, 0 or 1 while the sides are gathered, even when the call
    // then fails. Missing values are left as they are.
    for (std::int32_t i = 1; i <= activation.lValCounter(); ++i) {
        if (Missing(activation, i)) {
            continue;
        }
        float& value = activation.sngValues(i);
        below = below || value < 0;
        above = above || value > 0;
        value = value < 0 ? -1.0f : (value > 0 ? 1.0f : 0.0f);
    }
    if (below && above) {
        message = "Active dambreaks found, breaking to both sides, this is not supported.";
        return false;
    }
    if (!below && !above) {
        message = "No active dambreaks found, should not possible in this part of the program.";
        return false;
    }
    // Side is -1 only when every nonzero value is negative.
    side = below ? -1 : 1;
    return true;
}

DambreakCrest DambreakCrestTable(const clsSeries& activation, const clsSeries* crest, float bedLevel) {
    DambreakCrest result;
    if (crest != nullptr && Fits(activation, *crest, true)) {
        result.table = *crest;
        for (std::int32_t i = 1; i <= crest->lValCounter(); ++i) {
            // A crest value is kept only at steps where both series have the same date and the
            // dike is broken; everywhere else the weir is closed. A missing crest value at an open
            // step is kept.
            const bool open = crest->dtEventDate(i) == activation.dtEventDate(i) && Active(activation, i);
            if (!open) {
                result.table.sngValues(i) = kClosedCrest;
            }
        }
        // The weir's own crest is the breach level the file gives first; a missing one is no level.
        const bool firstGiven = crest->lValCounter() > 0 && !Missing(*crest, 1);
        result.level = firstGiven ? crest->sngValues(1) : bedLevel;
        return result;
    }
    // Without a fitting crest series, the breach opens to bedLevel at every active step. Missing
    // activation steps become closed, because Active is false there.
    result.table = activation;
    result.table.sngMissingValue = std::numeric_limits<float>::quiet_NaN();
    for (std::int32_t i = 1; i <= activation.lValCounter(); ++i) {
        result.table.sngValues(i) = Active(activation, i) ? bedLevel : kClosedCrest;
    }
    result.level = bedLevel;
    return result;
}

float DambreakCrestWidth(Reporter& messages, const std::string& weir, const clsSeries& activation,
                         const clsSeries* widthSeries, double cellSize) {
    // The starting width is the grid's cell size. When cellSize is 0 and no width series fits, the
    // check below replaces it with the default of 10.
    auto width = static_cast<float>(cellSize);
    if (widthSeries != nullptr && widthSeries->lValCounter() > 0 && Fits(activation, *widthSeries, false)) {
        // A width series only has to start with the activation. Its first value is used, unless it
        // is as long as the activation and the dike breaks; then the value at the first breaking
        // step is used.
        width = widthSeries->sngValues(1);
        const std::int32_t step = FirstActiveStep(activation);
        if (widthSeries->lValCounter() == activation.lValCounter() && step != 0) {
            width = widthSeries->sngValues(step);
            ReportMessage(
                messages,
                "Dambreak " + weir + " is activated at " + DefaultDateTimeText(activation.dtEventDate(step)),
                MsgBox::Information, "", Level::Debug, false);
        }
        ReportMessage(messages, "Crest width for dambreak " + weir + " is set at " + WidthText(width),
                      MsgBox::Information, "", Level::Debug, false);
    }
    // A missing width is no width either.
    if (!(width > 0)) {
        ReportMessage(messages, "Dambreak " + weir + " has incorrect width of " + WidthText(width),
                      MsgBox::Information, "", Level::Warning, false);
        ReportMessage(messages, "Dambreak " + weir + " width reset to a default of 10m", MsgBox::Information,
                      "", Level::Warning, false);
        width = kDefaultWidth;
    }
    return width;
}

}  // namespace vld
