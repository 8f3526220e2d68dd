#pragma once
// A call of a registered routine ("SCHEMA.PKG.PROC") with parameters by name and direction.
// Prepare fills the parameter list from the routine's declaration when it is empty; ExecProc
// runs a block calling the routine and brings OUT, IN OUT and result values back into Params.
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace db {

class StoredProc {
public:
    StoredProc();
    explicit StoredProc(const std::string& databaseName) : StoredProc() { DatabaseName = databaseName; }

    std::string DatabaseName = "Data_Base";
    Database* DatabaseObject = nullptr;
    std::string StoredProcName;  // "SCHEMA.PKG.PROC", any case
    QueryParams Params;          // directions: ParamDir::Input/Output/InputOutput/Result
    ParamRef ParamByName(const std::string& name) { return Params.ParamByName(name); }

    void Prepare();  // raises ORA-06550-style DatasetError when the routine is unknown
    bool Prepared() const { return prepared_; }
    void UnPrepare() { prepared_ = false; }
    void ExecProc();
    // The block ExecProc runs (for logs and tests).
    std::string callText();

    Database& database();

private:
    bool prepared_ = false;
};

}  // namespace db
