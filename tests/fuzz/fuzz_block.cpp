// Runs random text as an anonymous block on a fresh database; only OraError may come out.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/OraError.h"
#include "platform/db/Plsql.h"

namespace {
std::shared_ptr<db::Connection> database() {
    static std::shared_ptr<db::Connection> c = [] {
        static const std::string path = "/tmp/fuzz_block_" + std::to_string(getpid()) + ".db";
        std::remove(path.c_str());
        // libFuzzer ends the process with exit(): the database file goes with it.
        std::atexit([] {
            for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
        });
        auto conn = db::Connection::create(path);
        conn->exec("CREATE TABLE MERIX.T (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20))");
        conn->exec("INSERT INTO MERIX.T (ID, NOME) VALUES (1, 'um')");
        return conn;
    }();
    return c;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto c = database();
    db::ParamList binds;
    binds.add("X", 1);
    try {
        db::runBlock(*c, "BEGIN " + text + " END;", &binds);
    } catch (const db::OraError&) {
    }
    try {
        db::runBlock(*c, text, &binds);
    } catch (const db::OraError&) {
    }
    if (c->inTransaction()) c->rollback();
    return 0;
}
