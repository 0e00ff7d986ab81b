// Fuzz target of the ASCII grids of the 2D overland model: any bytes are read as a grid, and every cell
// of a grid read is looked up.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "network/AsciiGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vld::fuzz::InputFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vld::fuzz::WriteBytes(folder.file("grid.asc"), bytes);
    vld::AsciiGrid grid;
    std::string message;
    if (grid.Read(folder.file("grid.asc"), message)) {
        for (std::int64_t row = 1; row <= grid.Header().rows; ++row) {
            for (std::int64_t column = 1; column <= grid.Header().columns; ++column) {
                (void)grid.Value(row, column);
            }
        }
    }
    return 0;
}
