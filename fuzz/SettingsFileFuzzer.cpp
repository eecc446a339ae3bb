// libFuzzer target for the settings file: any bytes load without harm, and one save brings
// them to a fixed point. Load -> Save -> Load gives a book that keeps what the first one held
// (as the file stores it), and saving that book again writes the very same bytes.
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "LocalCalendar.h"
#include "ProfileFile.h"
#include "RealText.h"
#include "WarrantBook.h"

namespace {

// A fresh folder for this process, in memory when the machine has one.
const std::string& SettingsPath() {
    static const std::string path = [] {
        const bool inMemory = std::filesystem::is_directory("/dev/shm");
        std::string folder =
            (inMemory ? std::string("/dev/shm") : std::string("/tmp")) + "/poterima-fuzz-XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) {
            std::abort();
        }
        setenv("TZ", "JST-9", 1);  // no daylight saving: one midnight per day
        tzset();
        return folder + "/poterima.ini";
    }();
    return path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Fail(const char* what, int position) {
    std::fprintf(stderr, "settings file round trip: %s differs (warrant %d)\n", what, position);
    std::abort();
}

// The book as the file keeps it: reals by their written text ("%lf" keeps six decimals).
void ExpectSameStoredBook(const CWarrantBook& a, const CWarrantBook& b) {
    const std::int32_t CWarrantBook::*placements[] = {
        &CWarrantBook::m_WinX,        &CWarrantBook::m_WinY,       &CWarrantBook::m_WinGraphX,
        &CWarrantBook::m_WinGraphY,   &CWarrantBook::m_WinGraphSX, &CWarrantBook::m_WinGraphSY,
        &CWarrantBook::m_WinGraph2X,  &CWarrantBook::m_WinGraph2Y, &CWarrantBook::m_WinGraph2SX,
        &CWarrantBook::m_WinGraph2SY, &CWarrantBook::m_WinTableX,  &CWarrantBook::m_WinTableY,
        &CWarrantBook::m_WinTableSX,  &CWarrantBook::m_WinTableSY, &CWarrantBook::m_nWarrant};
    for (const auto member : placements) {
        if (a.*member != b.*member) {
            Fail("a placement or the count", -1);
        }
    }
    const double CWarrant::*reals[] = {&CWarrant::m_PriceL,     &CWarrant::m_PriceH,
                                       &CWarrant::m_StockPrice, &CWarrant::m_StrikePrice,
                                       &CWarrant::m_Ratio,      &CWarrant::m_InterestRate,
                                       &CWarrant::m_Dividend};
    for (int i = 0; i < a.m_nWarrant; ++i) {
        const CWarrant& x = a.m_Warrant[i];
        const CWarrant& y = b.m_Warrant[i];
        if (x.m_Name != y.m_Name) {
            Fail("Name", i);
        }
        if (x.m_URL != y.m_URL) {
            Fail("URL", i);
        }
        if (x.m_Kind != y.m_Kind) {
            Fail("Call", i);
        }
        if (x.m_Expiry != y.m_Expiry) {
            Fail("the expiry date", i);
        }
        if (x.m_Today != y.m_Today) {
            Fail("the valuation date", i);
        }
        for (const auto field : reals) {
            if (FormatRealLikePrintf(x.*field) != FormatRealLikePrintf(y.*field)) {
                Fail("a real", i);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = SettingsPath();
    SetProfileFilePath(path);
    WriteFile(path, data, size);

    // Two books for the whole run: a book is 1024 records, too many to make for every input.
    // Load replaces every record in use, and only those are compared.
    static const auto first = std::make_unique<CWarrantBook>();
    static const auto second = std::make_unique<CWarrantBook>();
    first->Load();
    if (!first->Save().ok) {
        Fail("the first save failed", -1);
    }
    const std::string saved = ReadFile(path);

    second->Load();
    ExpectSameStoredBook(*first, *second);
    if (!second->Save().ok) {
        Fail("the second save failed", -1);
    }
    if (ReadFile(path) != saved) {
        Fail("the file saved twice", -1);
    }
    return 0;
}
