#include "framework/C_PesquisaGlobal2.h"

#include "platform/ui/Lang.h"

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : TF_PesquisaGlobalBusca(parent, "F_PesquisaGlobal2", 2) {
    Query.Name = "Query";
    Query.DatabaseName = "Data_Base";
    Query.ReadOnly = true;
    DataSource1->setDataSet(&Query);
    B_Pesquisa = botaoBusca_;
    ui::LangDispatcher::instance().attach(this, "TF_PesquisaGlobal2");
    DoCreate();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() {
    DBGrid1->setDataSource(nullptr);
    Query.Close();
}

db::Value TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const Binds& Binds) {
    return AbrePesquisa(SQL, ResultField, DefaultField, DefaultOperator, Style, {}, Binds);
}

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
