// tablec dump, fed any bytes as the table file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include "TableDumper.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = FuzzSetup::Quiet();
    (void)ready;
    std::ostringstream out;
    std::ostringstream err;
    const int code = TableDumper::DumpBytes(std::vector<uint8_t>(data, data + size), "fuzz", out, err);
    // A refusal always says why, on one line.
    if (code != 0 && (err.str().empty() || err.str().find('\n') != err.str().size() - 1)) {
        __builtin_trap();
    }
    return 0;
}
