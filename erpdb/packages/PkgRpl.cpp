// MERIX.PKG_RPL: the session's replication mode, switched on around updates that the replication
// triggers must not copy again.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgRpl(db::Registry& reg) {
    db::Routine enable;
    enable.name = "MERIX.PKG_RPL.ENABLE_REPLICATION_MODE";
    enable.body = [](db::Connection& conn, std::vector<db::Value>&) {
        conn.session().vars[kVarReplication] = db::Value(1);
        return db::Value();
    };
    reg.add(enable);

    db::Routine disable;
    disable.name = "MERIX.PKG_RPL.DISABLE_REPLICATION_MODE";
    disable.body = [](db::Connection& conn, std::vector<db::Value>&) {
        conn.session().vars[kVarReplication] = db::Value(0);
        return db::Value();
    };
    reg.add(disable);
}

}  // namespace erpdb::packages
