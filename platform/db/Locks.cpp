// Row and table locks on the lock file beside the database (see Locks.h).
#include "platform/db/Locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/db/OraError.h"

namespace db::locks {

namespace {

// Table bytes lie below 2^40 and row bytes from 2^41 up, so a table lock can never land on a row's
// byte. The highest row offset, just under 2^41 + 2^60, still fits a signed 64-bit file offset.
constexpr int64_t TableSlots = int64_t(1) << 40;
constexpr int64_t RowBase = int64_t(1) << 41;
constexpr int64_t RowSlots = int64_t(1) << 60;

// The variable counts only if the whole string is a number from 0 to 86400000 (one day); "5s", an
// empty string or a negative value falls back to 10000 ms.
int initialWait() {
    if (const char* v = std::getenv("ERP_DATABASE_LOCK_WAIT_MS")) {
        char* end = nullptr;
        long ms = std::strtol(v, &end, 10);
        if (end != v && *end == '\0' && ms >= 0 && ms <= 24L * 3600 * 1000) return int(ms);
    }
    return 10000;
}

// The environment is read once, at the first use; later changes to it have no effect.
std::atomic<int>& waitSetting() {
    static std::atomic<int> ms{initialWait()};
    return ms;
}

uint64_t mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

// The hash decides which byte stands for a table or row, so every process on the same lock file
// must compute it alike. Changing a constant here or in the mixing step would let processes with
// different builds miss each other's locks.
uint64_t hashName(const std::string& s) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
    return mix(h);
}

std::atomic<int>& waiters() {
    static std::atomic<int> n{0};
    return n;
}

int64_t tableOffset(const std::string& table) { return int64_t(hashName(table) % uint64_t(TableSlots)); }
// mix(0) is 0, so without the added constant rowid 0 would leave the table's hash unchanged. Names
// that hash to the same byte share its lock and can block each other.
int64_t rowOffset(const std::string& table, int64_t rowid) {
    return RowBase + int64_t(mix(hashName(table) ^ mix(uint64_t(rowid) + 0x9E3779B97F4A7C15ull)) % uint64_t(RowSlots));
}

[[noreturn]] void busy(bool nowait) {
    if (nowait) throw OraError(ora::ResourceBusy, "resource busy and acquire with NOWAIT specified or timeout expired");
    throw OraError(30006, "resource busy; acquire with WAIT timeout expired");
}

}  // namespace

int defaultWaitMs() { return waitSetting().load(std::memory_order_relaxed); }
// A negative value becomes 0, which means one attempt and then ORA-30006.
void setDefaultWaitMs(int ms) { waitSetting().store(ms < 0 ? 0 : ms, std::memory_order_relaxed); }
int waitingNow() { return waiters().load(); }

namespace {
std::atomic<uint64_t>& fileBusyCount() {
    static std::atomic<uint64_t> n{0};
    return n;
}
}  // namespace

// The pointer carries the timeout as a number and is never dereferenced. Returning 1 makes SQLite
// try again, 0 makes it give up. Time waited is the sum of the earlier pauses, not a clock
// reading: with a limit of 250, attempt 11 has waited 228 and its pause of 100 is cut to 22;
// attempt 12 then returns 0.
int fileBusyHandler(void* timeoutMs, int attempt) {
    static constexpr int pauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int before[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int known = int(sizeof(pauses) / sizeof(pauses[0]));
    const int limit = int(reinterpret_cast<intptr_t>(timeoutMs));
    int pause = attempt < known ? pauses[attempt] : pauses[known - 1];
    const int waited = attempt < known ? before[attempt] : before[known - 1] + pauses[known - 1] * (attempt - known + 1);
    if (waited + pause > limit) pause = limit - waited;
    if (pause <= 0) return 0;
    // Counted at the first attempt only, so one wait adds one however many pauses it takes.
    if (attempt == 0) fileBusyCount().fetch_add(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    return 1;
}

uint64_t fileBusyWaits() { return fileBusyCount().load(); }

LockSet::LockSet(std::string databasePath) : path_(std::move(databasePath) + "-locks") {}

LockSet::~LockSet() {
    if (fd_ >= 0) ::close(fd_);
}

bool LockSet::set(int64_t offset, short type) {
    struct flock fl;
    // Open file description locks require l_pid to be 0, which the clearing ensures.
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    int rc;
    do rc = ::fcntl(fd_, F_OFD_SETLK, &fl);
    while (rc < 0 && errno == EINTR);
    if (rc == 0) return true;
    // These two codes mean another holder conflicts; other failures concern the lock file itself
    // and are thrown.
    if (errno == EAGAIN || errno == EACCES) return false;
    throw OraError(1034, "ORACLE not available (lock file " + path_ + ": " + std::strerror(errno) + ")");
}

void LockSet::take(int64_t offset, short type, WaitRule wait) {
    auto it = held_.find(offset);
    // An exclusive lock already covers a shared request, so asking for less never weakens what is
    // held.
    if (it != held_.end() && (it->second == F_WRLCK || it->second == type)) return;
    if (fd_ < 0) {
        // Opened at the first lock, so a session that never locks costs nothing. Only the
        // database's owner may open it, as the database file.
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0)
            throw OraError(1034, "ORACLE not available (lock file " + path_ + ": " + std::strerror(errno) + ")");
    }
    // The kernel's blocking wait cannot end at a deadline: the lock is tried again, first often,
    // then every 20 ms, as SQLite's own busy wait does.
    const int limit = wait.nowait ? 0 : wait.waitMs >= 0 ? wait.waitMs : defaultWaitMs();
    const auto start = std::chrono::steady_clock::now();
    auto pause = std::chrono::microseconds(100);
    // Counts this call among the waiters at most once, and its destructor takes it off again even
    // when the wait ends in an exception.
    struct Waiting {
        bool counted = false;
        void enter() {
            if (!counted) waiters().fetch_add(1);
            counted = true;
        }
        ~Waiting() {
            if (counted) waiters().fetch_sub(1);
        }
    } waitingHere;
    while (!set(offset, type)) {
        // Checked before the waiter is counted, so NOWAIT never shows up in waitingNow.
        if (wait.nowait) busy(true);
        waitingHere.enter();
        // The deadline is tested only after a failed attempt, so the lock is tried once more after
        // each sleep, and a wait can overrun by about one pause.
        if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(limit)) busy(false);
        std::this_thread::sleep_for(pause);
        // Doubling from 100 microseconds goes through 12.8 ms to 25.6 ms and stays there.
        if (pause < std::chrono::milliseconds(20)) pause *= 2;
    }
    // Recorded only once the kernel has granted the lock; a timeout leaves both the log and the
    // map as they were.
    log_.push_back({offset, it != held_.end() ? it->second : short(0)});
    held_[offset] = type;
}

void LockSet::table(const std::string& table, bool exclusive, WaitRule wait) {
    take(tableOffset(table), exclusive ? F_WRLCK : F_RDLCK, wait);
}

bool LockSet::row(const std::string& table, int64_t rowid, WaitRule wait) {
    // The table's shared byte comes first, so a session holding the table exclusively blocks row
    // locks on it. It stays held if the row's lock then fails, until releaseTo or releaseAll.
    take(tableOffset(table), F_RDLCK, wait);
    const int64_t off = rowOffset(table, rowid);
    // Row bytes are only ever taken exclusively, so being in the map is enough.
    if (held_.count(off)) return false;
    take(off, F_WRLCK, wait);
    return true;
}

bool LockSet::holdsRow(const std::string& table, int64_t rowid) const {
    return held_.count(rowOffset(table, rowid)) != 0;
}

// A mark is a length of the log: entries past it are undone newest first, and a mark at or beyond
// the current length does nothing.
void LockSet::releaseTo(size_t mark) {
    while (log_.size() > mark) {
        Taken t = log_.back();
        log_.pop_back();
        try {
            set(t.offset, t.before ? t.before : short(F_UNLCK));  // a downgrade or unlock never waits
        } catch (const OraError&) {
            // the lock file went bad: closing it at the session's end gives the byte back
        }
        if (t.before) held_[t.offset] = t.before;
        else held_.erase(t.offset);
    }
}

void LockSet::releaseAll() {
    // Also covers a lock file that was never opened, since the map gets entries only after a
    // successful open.
    if (held_.empty()) return;
    // One call gives back every byte this session holds.
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;  // to the end of any file
    while (::fcntl(fd_, F_OFD_SETLK, &fl) < 0 && errno == EINTR) {}
    held_.clear();
    log_.clear();
}

}  // namespace db::locks
