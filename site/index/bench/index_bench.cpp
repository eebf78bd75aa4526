// Times every call of RankedEntries at a million entries, and the memory the
// index holds: site-index-bench [typical|longest] [entries]. "longest" names
// every player with 63 euro signs, 189 bytes of UTF-8 each.

#include "rules/Catalogue.h"
#include "site/index/RankedEntries.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

namespace {

using zarvok::site::Entry;
using zarvok::site::RankedEntries;
using Clock = std::chrono::steady_clock;

// VmRSS or VmHWM of this process, in MB.
double memoryMb(const std::string& field)
{
    // A line has the form "VmRSS: 2048 kB": stod skips the blanks, stops at the unit, and the
    // division makes it 2 MB. A missing field, or a file that cannot be opened, gives 0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":"))
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return 0;
}

// The total is printed in milliseconds and, for more than one call, the mean in nanoseconds: 5 ms
// over 100000 calls is 50 ns a call.
void report(const std::string& what, Clock::duration took, std::int64_t calls)
{
    const double ns = std::chrono::duration<double, std::nano>(took).count();
    std::cout << what << ": " << ns / 1e6 << " ms";
    if (calls > 1)
        std::cout << ", " << ns / static_cast<double>(calls) << " ns a call";
    std::cout << "\n";
}

template<typename Work> Clock::duration timed(Work work)
{
    const auto begin = Clock::now();
    work();
    return Clock::now() - begin;
}

std::string typicalName(std::mt19937& random)
{
    std::string name(std::uniform_int_distribution<std::size_t>(3, 15)(random), ' ');
    for (char& c : name)
        c = static_cast<char>('a' + random() % 26);
    return name;
}

std::string longestName()
{
    std::string name;
    for (int i = 0; i < 63; ++i)
        name += "\u20AC";
    return name;
}

} // namespace

int main(int argc, char** argv)
{
    const bool longest = argc > 1 && std::string(argv[1]) == "longest";
    const std::int64_t count = argc > 2 ? std::stoll(argv[2]) : 1'000'000;
    constexpr std::int64_t calls = 100'000;
    // A fixed seed repeats the same random sequence, so that runs with the same arguments can be
    // compared.
    std::mt19937 random(1);
    const auto anyId = [&] { return std::uniform_int_distribution<std::int64_t>(1, count)(random); };

    std::cout << count << " entries, " << (longest ? "63 euro signs" : "3 to 15 letters") << " a name\n";
    // Taken before the entries exist, so that the later figures leave out what the process needs
    // anyway.
    const double baseMb = memoryMb("VmRSS");

    // Scores bunch up as real ones do, so that ties are common.
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (std::int64_t id = 1; id <= count; ++id) {
        // The cap comes before the cast, because converting a double beyond the range of int32 is
        // undefined.
        const auto score = static_cast<std::int32_t>(std::min<double>(
            std::exponential_distribution<double>(1.0 / 300000)(random), 2147483647.0));
        // Rounding down to hundreds makes the ties: 123456 becomes 123400.
        entries.push_back(Entry{id, 0, score / 100 * 100, longest ? longestName() : typicalName(random),
                                std::string(zarvok::ranks[random() % zarvok::ranks.size()].title),
                                static_cast<std::int32_t>(1 + random() % 55), 1700000000 + id, false, {}});
    }
    // The same order as the index keeps, so that the first assign finds its nodes sorted and skips
    // the sort.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.score > b.score || (a.score == b.score && a.id < b.id);
    });
    const double inputMb = memoryMb("VmRSS") - baseMb;

    RankedEntries index;
    report("assign, in table order", timed([&] { index.assign(std::move(entries)); }), 1);
    const double heldMb = memoryMb("VmRSS") - baseMb;
    // Freed memory can stay with the allocator and still count as resident. Trimming gives it back
    // to the system, which brings the next reading closer to what the index itself holds.
    malloc_trim(0);
    const double trimmedMb = memoryMb("VmRSS") - baseMb;
    std::cout << "memory: the entries given " << inputMb << " MB; after assign " << heldMb
              << " MB, of which the index holds " << trimmedMb << " MB (peak " << memoryMb("VmHWM") - baseMb
              << " MB)\n";

    // Gathers something from the results and is printed at the end, so that the timed calls cannot
    // be optimised away as unused.
    std::int64_t seen = 0;
    // Ids 1 to count are all present at this stage, which the unchecked dereference needs.
    report("find", timed([&] {
               for (std::int64_t i = 0; i < calls; ++i)
                   seen += index.find(anyId())->place;
           }),
           calls);
    // Offsets run from 0 to count - 1, so a few slices near the end hold fewer than 50 rows.
    report("slice of 50 anywhere", timed([&] {
               for (std::int64_t i = 0; i < calls; ++i)
                   seen += index.slice(anyId() - 1, 50).size();
           }),
           calls);
    report("slice of 50 at the end", timed([&] { seen += index.slice(count - 50, 50).size(); }), 1);

    // Ids are drawn with repeats: 100000 draws from a million give about 95000 different ones. The
    // erase and insert timings below therefore include some calls that return false.
    std::vector<Entry> hidden;
    for (std::int64_t i = 0; i < calls; ++i) {
        if (auto found = index.find(anyId()))
            hidden.push_back(std::move(*found));
    }
    report("erase", timed([&] {
               for (const Entry& entry : hidden)
                   seen += index.erase(entry.id) ? 1 : 0;
           }),
           static_cast<std::int64_t>(hidden.size()));
    report("insert (unhide)", timed([&] {
               for (const Entry& entry : hidden)
                   seen += index.insert(entry) ? 1 : 0;
           }),
           static_cast<std::int64_t>(hidden.size()));
    // These ids lie above the existing ones, so each insert adds a node. The unhiding has used up
    // the erased slots, so the vector has to grow; at a million entries the spare quarter from
    // assign has room for them.
    std::vector<Entry> added;
    for (std::int64_t i = 0; i < calls; ++i)
        added.push_back(Entry{count + 1 + i, 0, static_cast<std::int32_t>(random() % 3000000), "New Player",
                              "wannabe", 3, 1800000000, false, {}});
    // The mean would hide a single long pause, such as a rehash, so the longest insert is kept
    // too. The total above it includes the clock readings.
    Clock::duration slowest{};
    report("insert (new)", timed([&] {
               for (const Entry& entry : added)
                   slowest = std::max(slowest, timed([&] { seen += index.insert(entry) ? 1 : 0; }));
           }),
           calls);
    report("the slowest of those inserts", slowest, 1);

    // Copied and shuffled outside the timing, so that the figure covers assign alone, this time
    // with its sort.
    std::vector<Entry> shuffled = index.slice(0, index.size());
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    report("assign, shuffled", timed([&] { index.assign(std::move(shuffled)); }), 1);
    std::cout << "(" << seen << " places and rows seen)\n";
}
