#include "framework/C_PesquisaGlobalXE.h"

#include "platform/ui/Lang.h"

db::Database& TClientDataSet::database() {
    if (!Provider || !Provider->DataSet) throw db::DatasetError(Name + ": Missing data provider or data packet");
    return Provider->DataSet->database();
}

std::unique_ptr<db::Cursor> TClientDataSet::openCursor(db::Database& db) {
    db::Query& q = *Provider->DataSet;
    q.ParamCount();  // the parameters as the current text has them
    return db.connection().execute(q.SQL.Text(), &q.Params.list());
}

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QWidget* parent) : TF_PesquisaGlobalBusca(parent, "F_PesquisaGlobalXE", 5) {
    query.Name = "query";
    query.DatabaseObject = &DBXConnection;
    dspMain.DataSet = &query;
    cdsMain.Name = "cdsMain";
    cdsMain.Provider = &dspMain;
    cdsMain.ReadOnly = true;
    DataSource1->setDataSet(&cdsMain);
    B_Localiza = botaoBusca_;
    ui::LangDispatcher::instance().attach(this, "TF_PesquisaGlobal5");
    DoCreate();
}

TF_PesquisaGlobalXE::~TF_PesquisaGlobalXE() {
    DBGrid1->setDataSource(nullptr);
    cdsMain.Close();
    DBXConnection.Close();
}

void TF_PesquisaGlobalXE::Conecta(const db::StringList& params) {
    DBXConnection.Close();
    db::StringList& p = DBXConnection.Params();
    p.Clear();
    for (const char* nome : {"SERVER NAME", "USER NAME", "PASSWORD"}) p.setValues(nome, params.Values(nome));
    DBXConnection.Open();
}

db::Value TF_PesquisaGlobalXE::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                    pgStyle Style, const std::string& OrderField) {
    if (!DBXConnection.Connected()) {
        db::Database* principal = db::Database::find("Data_Base");
        if (!principal) throw db::DatasetError("Database 'Data_Base' not found");
        Conecta(principal->Params());
    }
    return AbrePesquisa(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;
