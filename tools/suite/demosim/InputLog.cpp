#include "demosim/InputLog.h"

#include <cstdio>
#include <functional>

#include "demosim/MeteoInputs.h"
#include "demosim/RainfallEvent.h"
#include "platform/FileSystem.h"

namespace vld::demosim {

namespace {

InputSeries ReadEvent(const std::string& file) {
    InputSeries series;
    if (const std::optional<RainfallEvent> event = RainfallEvent::Read(file)) {
        series.names = event->Stations();
        for (std::size_t step = 0; step < event->Depths().size(); ++step) {
            series.samples.emplace_back(event->Start() + static_cast<Timestamp>(step + 1) * event->Step(),
                                        event->Depths()[step]);
        }
    }
    return series;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

std::string Section(const std::string& name, const std::string& file, const char* namesKey,
                    const InputSeries& series) {
    std::string text = "[" + name + "]\r\nFile=" + file + "\r\n" + namesKey + "=";
    for (std::size_t i = 0; i < series.names.size(); ++i) {
        text += (i > 0 ? ", " : "") + series.names[i];
    }
    text += "\r\n";
    if (series.samples.empty()) {
        return text + "Values=0\r\n";
    }
    double total = 0.0;
    for (const auto& sample : series.samples) {
        total += sample.second;
    }
    return text + "Values=" + std::to_string(series.samples.size()) +
           "\r\nFirst=" + DefaultDateTimeText(series.samples.front().first) +
           "\r\nLast=" + DefaultDateTimeText(series.samples.back().first) +
           "\r\nMean=" + Number(total / static_cast<double>(series.samples.size())) +
           "\r\nTotal=" + Number(total) + "\r\n";
}

}  // namespace

std::string InputLogText(const CaseInputFiles& files, const std::string& boundariesFileName) {
    struct Input {
        const char* alias;
        const char* namesKey;
        std::function<InputSeries(const std::string&)> read;
    };
    const Input inputs[] = {
        {"EVENT.#", "Stations", ReadEvent},
        {"TEMP.#", "Stations", ReadEvent},
        {"RNFF.#", "Stations", ReadEvent},
        {"EVAPOR.#", "Stations", ReadEvaporation},
        {"WIND.#", "Stations", ReadWind},
        {"WQ_WIND.#", "Items", ReadWaterQualityFunctions},
        {"QUELNA.#", "Items", ReadWaterQualityFunctions},
    };
    std::string text = "; Inputs of the demo simulation\r\n";
    for (const Input& input : inputs) {
        const std::string file = files.FileOfAlias(input.alias);
        if (!file.empty() && platform::IsRegularFile(file)) {
            text += Section(input.alias, file, input.namesKey, input.read(file));
        }
    }
    const std::string boundaries = files.FileNamed(boundariesFileName);
    if (platform::IsRegularFile(boundaries)) {
        text += Section(boundariesFileName, boundaries, "Items", ReadWaterQualityFunctions(boundaries));
    }
    return text;
}

}  // namespace vld::demosim
