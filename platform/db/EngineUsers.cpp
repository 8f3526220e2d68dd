// Users and roles of the stand-in: salted PBKDF2-SHA256 password hashes, CREATE/ALTER USER,
// CREATE/ALTER ROLE, GRANT role TO user, SET ROLE.
// SHA256_Transform is deprecated in OpenSSL 3 but kept: the PBKDF2 below is built on it.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/db/EngineInternal.h"

namespace db::engine {

namespace {

// Iteration count used when a caller passes none, and also for the dummy hash that verifyPassword
// computes for ill-formed stored text.
constexpr int Iterations = 100000;
constexpr size_t SaltBytes = 16;
constexpr size_t HashBytes = 32;

// Writes the high nibble first, two lower-case digits per byte, so 0xA7 becomes "a7" and the
// result has exactly 2 * n characters.
std::string hex(const unsigned char* p, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// Reverses hex() and also takes upper-case digits. It returns false on an odd length or a
// character that is no hex digit, and may then leave out partly filled. Empty text succeeds with
// an empty result, so callers that need bytes must test for that themselves.
bool unhex(const std::string& s, std::vector<unsigned char>& out) {
    if (s.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        auto nib = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        int a = nib(s[i]), b = nib(s[i + 1]);
        if (a < 0 || b < 0) return false;
        out.push_back(static_cast<unsigned char>(a * 16 + b));
    }
    return true;
}

#ifndef OPENSSL_NO_DEPRECATED_3_0
// Stores the most significant byte first whatever the machine's own byte order, as SHA-256 expects
// its words and PBKDF2 its block counter.
void putBigEndian(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// PBKDF2-HMAC-SHA256 (RFC 8018), the same bytes as OpenSSL's PKCS5_PBKDF2_HMAC. That one goes
// through the EVP layer for each of its 2 x 100,000 HMAC steps (context copies, allocations,
// cleansing), which costs more than the hashing itself: a login paid twice what the iterations
// need. Here the key's inner and outer pads are hashed once, and each iteration is two SHA-256
// compressions of a block laid out once (the previous digest, then the padding for 64 + 32 bytes).
bool derive(const std::string& password, const unsigned char* salt, size_t saltLen, int iter, unsigned char* out,
            size_t outLen) {
    // HMAC wants a key of exactly one 64-byte block. A shorter password is padded by these zeros;
    // a longer one is replaced by its 32-byte digest, and the remaining 32 bytes stay zero.
    unsigned char key[SHA256_CBLOCK] = {};
    if (password.size() > sizeof key) SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
    else std::memcpy(key, password.data(), password.size());
    SHA256_CTX inner, outer, c;
    unsigned char pad[SHA256_CBLOCK];
    for (size_t i = 0; i < sizeof pad; ++i) pad[i] = key[i] ^ 0x36;
    // Each pad is exactly one block, so after the update the whole input is already in the
    // chaining state and nothing waits in the context's buffer. That is why copies of inner and
    // outer can be fed straight to SHA256_Transform in the loop below.
    SHA256_Init(&inner);
    SHA256_Update(&inner, pad, sizeof pad);
    for (size_t i = 0; i < sizeof pad; ++i) pad[i] = key[i] ^ 0x5c;
    SHA256_Init(&outer);
    SHA256_Update(&outer, pad, sizeof pad);
    // Only the first 32 bytes change between compressions. Byte 32 holds the end-of-message bit
    // and the last two bytes the length 0x0300, so the rest must stay zero.
    unsigned char block[SHA256_CBLOCK] = {};
    block[HashBytes] = 0x80;
    block[SHA256_CBLOCK - 2] = 0x03;  // (64 + 32) * 8 = 0x300 bits
    unsigned char u[HashBytes], t[HashBytes];
    // One round for each 32 bytes of output, with the block counter starting at 1 as PBKDF2
    // defines. A request for 40 bytes takes all 32 from block 1 and the first 8 from block 2.
    for (uint32_t n = 1; outLen > 0; ++n) {
        unsigned char count[4];
        putBigEndian(count, n);
        // The first step hashes salt and counter, whose length varies, so it goes through the
        // ordinary Update and Final calls. Final writes the digest to u, which the outer hash then
        // takes as input.
        c = inner;
        SHA256_Update(&c, salt, saltLen);
        SHA256_Update(&c, count, sizeof count);
        SHA256_Final(u, &c);
        c = outer;
        SHA256_Update(&c, u, sizeof u);
        SHA256_Final(u, &c);
        std::memcpy(t, u, sizeof t);
        // Starts at 1 because the first of the iter steps is done above; with iter equal to 1 the
        // loop does not run and t is simply the first digest.
        for (int i = 1; i < iter; ++i) {
            std::memcpy(block, u, sizeof u);
            c = inner;
            SHA256_Transform(&c, block);
            // The digest is read from the context's state words, since SHA256_Transform only
            // compresses and neither pads nor counts length. The words are in machine order and
            // must be turned to big-endian before they serve as message bytes again.
            for (int k = 0; k < 8; ++k) putBigEndian(block + 4 * k, c.h[k]);
            c = outer;
            SHA256_Transform(&c, block);
            for (int k = 0; k < 8; ++k) putBigEndian(u + 4 * k, c.h[k]);
            // The output block is the XOR of the digests of all steps, so t gathers them while u
            // carries the chain forward.
            for (size_t k = 0; k < sizeof t; ++k) t[k] ^= u[k];
        }
        const size_t part = outLen < sizeof t ? outLen : sizeof t;
        std::memcpy(out, t, part);
        out += part;
        outLen -= part;
    }
    // Nothing derived from the password stays on the stack.
    OPENSSL_cleanse(key, sizeof key);
    // OPENSSL_cleanse is used because a plain memset on buffers that are not read again may be
    // removed by the optimizer. The saved contexts count too: their state is computed from the
    // key.
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    OPENSSL_cleanse(&c, sizeof c);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
    return true;
}
#else
bool derive(const std::string& password, const unsigned char* salt, size_t saltLen, int iter, unsigned char* out,
            size_t outLen) {
    return PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt, int(saltLen), iter, EVP_sha256(),
                             int(outLen), out) == 1;
}
#endif

}  // namespace

// Builds the text that verifyPassword takes apart. The salt is drawn anew on each call, so hashing
// one password twice gives two different strings. With 100000 iterations the result has 7 + 6 + 1
// + 32 + 1 + 64 = 111 characters. The iteration count travels in the string, so older hashes still
// verify after the default changes.
std::string hashPassword(const std::string& password, int iterations) {
    if (iterations <= 0) iterations = Iterations;
    unsigned char salt[SaltBytes];
    unsigned char hash[HashBytes];
    if (RAND_bytes(salt, sizeof salt) != 1 || !derive(password, salt, sizeof salt, iterations, hash, sizeof hash))
        throw OraError(600, "internal error code, arguments: [password hash]");
    return "pbkdf2$" + std::to_string(iterations) + "$" + hex(salt, sizeof salt) + "$" + hex(hash, sizeof hash);
}

bool verifyPassword(const std::string& password, const std::string& stored) {
    // "pbkdf2$iter$salthex$hashhex"; anything else never matches but costs a hash all the same.
    int iter = Iterations;
    std::vector<unsigned char> salt(SaltBytes, 0), expect(HashBytes, 0);
    bool wellFormed = false;
    if (stored.rfind("pbkdf2$", 0) == 0) {
        // a points just past the prefix, b at the separator after the iteration count and c at the
        // one after the salt. If b is missing, c becomes npos as well, so a single test covers
        // both.
        size_t a = 7, b = stored.find('$', a), c = b == std::string::npos ? b : stored.find('$', b + 1);
        if (c != std::string::npos) {
            std::string it = stored.substr(a, b - a);
            char* end = nullptr;
            long n = std::strtol(it.c_str(), &end, 10);
            // Parsing goes into separate vectors because unhex may fail halfway; salt, expect and
            // iter are replaced only together, once each part has passed. The upper limit keeps n
            // within an int and bounds the work one stored string can demand.
            std::vector<unsigned char> s, h;
            if (end && *end == 0 && n > 0 && n <= 10000000 && unhex(stored.substr(b + 1, c - b - 1), s) &&
                unhex(stored.substr(c + 1), h) && !h.empty() && !s.empty()) {
                iter = int(n);
                salt = s;
                expect = h;
                wellFormed = true;
            }
        }
    }
    // The length to derive follows the stored hash, so hashes of another size than HashBytes can
    // be compared too.
    std::vector<unsigned char> got(expect.size());
    if (!derive(password, salt.data(), salt.size(), iter, got.data(), got.size())) return false;
    // CRYPTO_memcmp takes the same time wherever the first difference lies, unlike memcmp. The
    // wellFormed flag is consulted only after the hash is computed, which keeps the cost of the
    // two cases alike.
    bool same = CRYPTO_memcmp(got.data(), expect.data(), got.size()) == 0;
    return wellFormed && same;
}

}  // namespace db::engine

namespace db {

namespace {

// Owns one prepared statement for the length of a scope. Parameters are numbered from 1 and
// columns from 0, as in SQLite, and text() and num() return the object so that binds can be
// chained. When preparing fails the constructor throws, and the destructor does not run; SQLite
// has then left no statement to finalize.
struct Stmt {
    sqlite3* db;
    sqlite3_stmt* st = nullptr;
    Stmt(sqlite3* d, const char* sql) : db(d) {
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) engine::raise(db, sqlite3_errcode(db), nullptr);
    }
    ~Stmt() { sqlite3_finalize(st); }
    Stmt& text(int i, const std::string& s) {
        sqlite3_bind_text(st, i, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& num(int i, int64_t v) {
        sqlite3_bind_int64(st, i, v);
        return *this;
    }
    // Returns true when a row is ready and false when the statement has finished. An INSERT or
    // UPDATE is executed by this same call, with the result ignored. Other codes end in
    // engine::raise, which always throws, so no return follows it.
    bool row() {
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        engine::raise(db, rc, nullptr);
    }
    int64_t i64(int c) { return sqlite3_column_int64(st, c); }
    bool isNull(int c) { return sqlite3_column_type(st, c) == SQLITE_NULL; }
    std::string str(int c) {
        auto p = sqlite3_column_text(st, c);
        return p ? reinterpret_cast<const char*>(p) : "";
    }
};

// A row of the user table, where users and roles share one name space: type 1 is a user and type 0
// a role. With found false the other members keep their defaults and mean nothing.
struct Principal {
    bool found = false;
    int64_t id = 0;
    int type = 1;
    std::string password;  // hash, empty when none
};

// Compares the name exactly as given, so statement code passes it through engine::upper first. A
// NULL password comes back as an empty string, which setRole reads as a role that needs none.
Principal findPrincipal(sqlite3* db, const std::string& name) {
    Stmt s(db, "SELECT \"USER#\", \"TYPE#\", PASSWORD FROM \"SYS.USER$\" WHERE NAME = ?1");
    s.text(1, name);
    Principal p;
    if (s.row()) {
        p.found = true;
        p.id = s.i64(0);
        p.type = int(s.i64(1));
        if (!s.isNull(2)) p.password = s.str(2);
    }
    return p;
}

// Rejects tokens that are punctuation or a placeholder where a name has to stand.
bool plainName(const std::string& w) { return !w.empty() && w != "?" && w != "." && w != ","; }

}  // namespace

// Dispatches on the leading words, which must already be in upper case; names are raised to upper
// case here. The password arrives apart from the words, in secret. malformed() always throws, so
// the code after each check may rely on the condition it tested.
void Connection::Impl::userStatement(const std::vector<std::string>& w, const std::string& secret) {
    auto malformed = [] { throw OraError(ora::InvalidSql, "invalid SQL statement"); };
    auto runWrite = [&](auto&& body) {
        // Same unit rules as any statement: its own transaction unless one is open.
        bool own = !txnOpen;
        // own was read before the transaction is opened and decides who ends it: a transaction the
        // caller had open is neither committed nor rolled back here.
        if (own) openTxn();
        ensureWritable();
        if (!own) exec("SAVEPOINT ora_s");
        try {
            body();
        } catch (...) {
            if (own) rollbackTxn();
            else {
                // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack, so
                // the RELEASE has to follow.
                execQuiet("ROLLBACK TO ora_s");
                execQuiet("RELEASE ora_s");
            }
            throw;
        }
        if (own) commitTxn();
        else exec("RELEASE ora_s");
    };
    if (w.size() >= 2 && w[0] == "CREATE" && (w[1] == "USER" || w[1] == "ROLE")) {
        bool role = w[1] == "ROLE";
        if (w.size() != 3 || !plainName(w[2])) malformed();
        // Only a user must have a password; a role created without one gets NULL and can be
        // enabled without a secret.
        if (!role && secret.empty()) throw OraError(988, "missing or invalid password(s)");
        const std::string name = engine::upper(w[2]);
        runWrite([&] {
            // The lookup does not filter by type, so a role cannot take a user's name or the other
            // way round. It runs inside the same unit as the insert.
            if (findPrincipal(db, name).found)
                throw OraError(1920, "user name '" + name + "' conflicts with another user or role name");
            Stmt s(db, "INSERT INTO \"SYS.USER$\"(\"USER#\", NAME, \"TYPE#\", PASSWORD, CTIME) VALUES("
                       "(SELECT COALESCE(MAX(\"USER#\"), 100) + 1 FROM \"SYS.USER$\"), ?1, ?2, ?3, ora_sysdate())");
            // The number comes from the subquery: an empty table gives 101, a highest number of
            // 140 gives 141.
            s.text(1, name).num(2, role ? 0 : 1);
            if (secret.empty()) sqlite3_bind_null(s.st, 3);
            else s.text(3, engine::hashPassword(secret, hashIterations));
            s.row();
        });
        return;
    }
    if (w.size() >= 2 && w[0] == "ALTER" && w[1] == "USER") {
        if (w.size() != 3 || !plainName(w[2]) || secret.empty()) malformed();
        const std::string name = engine::upper(w[2]);
        runWrite([&] {
            Principal p = findPrincipal(db, name);
            if (!p.found || p.type != 1) throw OraError(1918, "user '" + name + "' does not exist");
            Stmt s(db, "UPDATE \"SYS.USER$\" SET PASSWORD = ?2 WHERE \"USER#\" = ?1");
            s.num(1, p.id).text(2, engine::hashPassword(secret, hashIterations));
            s.row();
        });
        return;
    }
    if (w.size() >= 2 && w[0] == "ALTER" && w[1] == "ROLE") {
        // A role's password is the schema owner's to set: a login could otherwise enable any role.
        if (w.size() != 3 || !plainName(w[2]) || secret.empty()) malformed();
        // Tested before the lookup, so a login that is not the owner gets the same error whether
        // or not the role exists.
        if (!owner) throw OraError(1031, "insufficient privileges");
        const std::string name = engine::upper(w[2]);
        runWrite([&] {
            Principal p = findPrincipal(db, name);
            if (!p.found || p.type != 0) throw OraError(1919, "role '" + name + "' does not exist");
            Stmt s(db, "UPDATE \"SYS.USER$\" SET PASSWORD = ?2 WHERE \"USER#\" = ?1");
            s.num(1, p.id).text(2, engine::hashPassword(secret, hashIterations));
            s.row();
        });
        return;
    }
    if (!w.empty() && w[0] == "GRANT") {
        // GRANT role[, role] TO user[, user]
        std::vector<std::string> roles, grantees;
        // The first TO divides the list and commas are skipped: GRANT A, B TO C, D yields roles A
        // and B, grantees C and D, and four rows below.
        size_t i = 1;
        for (; i < w.size() && w[i] != "TO"; ++i)
            if (w[i] != ",") roles.push_back(w[i]);
        if (i == w.size()) throw OraError(905, "missing keyword");
        for (++i; i < w.size(); ++i)
            if (w[i] != ",") grantees.push_back(w[i]);
        if (roles.empty() || grantees.empty()) malformed();
        for (const auto& r : roles)
            if (!plainName(r)) malformed();
        for (const auto& g : grantees)
            if (!plainName(g)) malformed();
        // All pairs form one unit. If the last grantee is unknown, the exception also takes back
        // the grants inserted before it.
        runWrite([&] {
            for (const auto& r : roles) {
                Principal role = findPrincipal(db, engine::upper(r));
                if (!role.found || role.type != 0) throw OraError(1919, "role '" + engine::upper(r) + "' does not exist");
                for (const auto& g : grantees) {
                    Principal to = findPrincipal(db, engine::upper(g));
                    if (!to.found) throw OraError(1917, "user or role '" + engine::upper(g) + "' does not exist");
                    // A grantee may be a user or a role, since only found is tested above. OR
                    // IGNORE passes over a row that would break a uniqueness constraint, so
                    // repeating a grant raises no such error.
                    Stmt s(db, "INSERT OR IGNORE INTO \"SYS.SYSAUTH$\"(\"GRANTEE#\", \"PRIVILEGE#\") VALUES(?1, ?2)");
                    s.num(1, to.id).num(2, role.id);
                    s.row();
                }
            }
        });
        return;
    }
    if (w.size() >= 2 && w[0] == "SET" && w[1] == "ROLE") {
        // Changes only the session and so needs no runWrite. The null argument means no password
        // check was made beforehand, and setRole verifies the secret itself.
        setRole(std::vector<std::string>(w.begin() + 2, w.end()), secret, nullptr);
        return;
    }
    malformed();
}

// Replaces the session's enabled roles with the given list. Every role is checked before the
// session is touched, so an error leaves the previous set in force.
void Connection::Impl::setRole(const std::vector<std::string>& words, const std::string& secret, const RoleCheck* checked) {
    auto malformed = [] { throw OraError(ora::InvalidSql, "invalid SQL statement"); };
    std::vector<std::string> roles;
    for (const auto& word : words)
        if (word != ",") roles.push_back(word);
    if (roles.empty()) malformed();
    // NONE has this meaning only when it stands alone; in a longer list it is looked up as a role
    // name.
    if (roles.size() == 1 && roles[0] == "NONE") {
        self->session().enabledRoles.clear();
        return;
    }
    // The password (IDENTIFIED BY) applies to a single role, as the ERP uses it.
    if (roles.size() > 1 && !secret.empty()) malformed();
    // The session's user may have no row here. For the schema owner that opens every role; any
    // other session without a row is refused, because granted stays false.
    Principal me = findPrincipal(db, self->session().user);
    std::vector<std::string> enabled;
    for (const auto& r : roles) {
        if (!plainName(r)) malformed();
        const std::string name = engine::upper(r);
        Principal role = findPrincipal(db, name);
        bool granted = false;
        if (role.found && role.type == 0) {
            if (owner && !me.found) {
                granted = true;  // the schema owner may enable any role
            } else if (me.found) {
                // Looks for a direct grant only; a role reached through another role is not
                // followed.
                Stmt s(db, "SELECT 1 FROM \"SYS.SYSAUTH$\" WHERE \"GRANTEE#\" = ?1 AND \"PRIVILEGE#\" = ?2");
                s.num(1, me.id).num(2, role.id);
                granted = s.row();
            }
        }
        if (!granted) throw OraError(ora::RoleNotGranted, "role '" + name + "' not granted or does not exist");
        // A check made beforehand (for this secret) counts only for the very hash it was made against.
        auto matches = [&] {
            if (checked && checked->role == name && checked->stored == role.password) return checked->ok;
            return engine::verifyPassword(secret, role.password);
        };
        // A role without a password needs no secret, and an empty secret fails without the cost of
        // a hash. As a list of several roles cannot carry a secret, one protected role in it makes
        // the whole statement fail.
        if (!role.password.empty() && (secret.empty() || !matches()))
            throw OraError(ora::InvalidRolePassword, "missing or invalid password for role '" + name + "'");
        enabled.push_back(name);
    }
    self->session().enabledRoles = enabled;
}

}  // namespace db
