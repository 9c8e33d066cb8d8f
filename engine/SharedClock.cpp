/*
 * Shares three 64-bit numbers between processes through a memory-mapped file: the time, the next
 * due time and a count of handled frames. Open must succeed first; until then publishing does
 * nothing and the readers return 0 or kNever. Times are stored as whole microseconds.
 */
#include "engine/SharedClock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kBytes = 3 * sizeof(std::int64_t);
constexpr std::int64_t kNeverMicros = std::numeric_limits<std::int64_t>::max();

static_assert(std::atomic<std::int64_t>::is_always_lock_free,
              "the shared clock needs lock-free 64-bit atomics to work across processes");

std::int64_t Micros(double seconds) {
    // Written as a negated comparison so that NaN also lands here. The limit keeps the product in
    // range: 9.0e12 seconds is 9.0e18 microseconds, just below the 64-bit maximum of about
    // 9.22e18. Below it, 1.5 seconds becomes 1500000, and negative times become 0.
    if (!(seconds < 9.0e12)) return kNeverMicros;  // kNever, NaN and beyond
    return seconds <= 0 ? 0 : static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

double Seconds(std::int64_t micros) {
    return micros == kNeverMicros ? SharedClock::kNever : static_cast<double>(micros) / 1e6;
}

}  // namespace

SharedClock::~SharedClock() {
    if (slots_) munmap(static_cast<void*>(slots_), kBytes);
}

bool SharedClock::Open(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "The shared clock " + file.string() + " cannot be opened: " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    bool fresh = false;
    // Only a file that is too short is extended, with zeros; one that is long enough keeps the
    // values already published.
    if (fstat(fd, &status) == 0 && status.st_size < static_cast<off_t>(kBytes)) {
        fresh = ftruncate(fd, static_cast<off_t>(kBytes)) == 0;
        if (!fresh) {
            error =
                "The shared clock " + file.string() + " cannot be sized: " + std::strerror(errno);
            ::close(fd);
            return false;
        }
    }
    // The mapping stays valid after the descriptor is closed, so only slots_ has to be kept.
    void* mapped = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) {
        error = "The shared clock " + file.string() + " cannot be mapped: " + std::strerror(errno);
        return false;
    }
    slots_ = static_cast<std::atomic<std::int64_t>*>(mapped);
    // A new file reads zeros: no wait is due yet. Both sides may create it at
    // once; the next-due mark only ever says "none" here, which the peer
    // corrects with its first wait.
    if (fresh && slots_[1].load() == 0) slots_[1].store(kNeverMicros);
    return true;
}

void SharedClock::PublishTime(double seconds) {
    if (slots_) slots_[0].store(Micros(seconds));
}

double SharedClock::Time() const {
    return slots_ ? Seconds(slots_[0].load()) : 0;
}

void SharedClock::PublishNextDue(double seconds) {
    if (slots_) slots_[1].store(Micros(seconds));
}

double SharedClock::NextDue() const {
    // Without a mapping there is no known wait, so the answer is kNever, not 0, which would read
    // as already due.
    return slots_ ? Seconds(slots_[1].load()) : kNever;
}

void SharedClock::PublishHandled(std::uint64_t frames) {
    if (slots_) slots_[2].store(static_cast<std::int64_t>(frames));
}

std::uint64_t SharedClock::Handled() const {
    return slots_ ? static_cast<std::uint64_t>(slots_[2].load()) : 0;
}

}  // namespace engine
