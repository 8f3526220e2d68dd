#include "framework/C_PesquisaGlobal5.h"

#include "platform/ui/Lang.h"

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent, const char* name) : TF_PesquisaGlobalBusca(parent, name, 5) {
    Query.Name = "Query";
    Query.DatabaseName = "Data_Base";
    Query.ReadOnly = true;
    DataSource1->setDataSet(&Query);
    B_Localiza = botaoBusca_;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_PesquisaGlobal5(parent, "F_PesquisaGlobal5") {
    ui::LangDispatcher::instance().attach(this, "TF_PesquisaGlobal5");
    DoCreate();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() {
    DBGrid1->setDataSource(nullptr);
    Query.Close();
}

db::Value TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const std::string& OrderField, const Binds& Binds) {
    return AbrePesquisa(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField, Binds);
}

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
