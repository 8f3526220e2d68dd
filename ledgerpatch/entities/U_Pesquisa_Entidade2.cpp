#include "ledgerpatch/entities/U_Pesquisa_Entidade2.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "ledgerpatch/entities/U_Entidade2.h"

TF_Pesquisa_Entidade2* F_Pesquisa_Entidade2 = nullptr;

TF_Pesquisa_Entidade2::TF_Pesquisa_Entidade2(TF_Entidade2* lista, QWidget* owner)
    : TFilter(owner, "F_Pesquisa_Entidade2"), lista_(lista) {
    setCaption(QStringLiteral("Pesquisa Entidade"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    B_Cancela->setVisible(false);
    auto* grupo = new QGroupBox(QStringLiteral("Selecionar Entidades do Tipo:"), ClientArea);
    auto* l = new QVBoxLayout(grupo);
    auto caixa = [&](const char* nome, const char* titulo) {
        auto* c = ui::component<ui::TCheckBox>(grupo, nome);
        c->setText(QString::fromUtf8(titulo));
        c->setChecked(true);
        l->addWidget(c);
        return c;
    };
    CheckBox1 = caixa("CheckBox1", "Assessor Pecuário");
    CheckBox2 = caixa("CheckBox2", "Cliente");
    CheckBox3 = caixa("CheckBox3", "Fornecedor");
    CheckBox5 = caixa("CheckBox5", "Pecuarista");
    CheckBox6 = caixa("CheckBox6", "Representante");
    CheckBox7 = caixa("CheckBox7", "Transportadora");
    CheckBox4 = caixa("CheckBox4", "Funcionário");
    CheckBox8 = caixa("CheckBox8", "Cooperado");
    CheckBox9 = caixa("CheckBox9", "Terceiro");
    auto* corpo = new QVBoxLayout(ClientArea);
    corpo->addWidget(grupo);
}

void TF_Pesquisa_Entidade2::B_OKClick() {
    if (!lista_) return;
    db::Query& q = lista_->qryEntidades;
    q.Close();
    const std::array<std::pair<const char*, ui::TCheckBox*>, 9> tipos = {{{"Assessor", CheckBox1},
                                                                         {"Cliente", CheckBox2},
                                                                         {"Fornecedor", CheckBox3},
                                                                         {"Funcionario", CheckBox4},
                                                                         {"Pecuarista", CheckBox5},
                                                                         {"Representante", CheckBox6},
                                                                         {"Transportadora", CheckBox7},
                                                                         {"Cooperado", CheckBox8},
                                                                         {"Terceiro", CheckBox9}}};
    if (!lista_->Q_Tipo_Entidade.Active()) lista_->Q_Tipo_Entidade.Open();
    int n = 1;
    for (auto [coluna, caixa] : tipos) {
        db::Field& id = lista_->Q_Tipo_Entidade.FieldByName(coluna);
        lista_->qryEntidades.ParamByName("tipo" + std::to_string(n++)).AsFloat(caixa->isChecked() ? id.AsFloat() : 0);
    }
    q.Open();
}
