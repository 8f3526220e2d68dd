#include "ledgerpatch/entities/U_CepCadastro.h"

#include "ledgerpatch/entities/U_CepCadastroDetalhe.h"
#include "ledgerpatch/entities/U_Relatorio_Cep.h"

TF_CepCadastro* F_CepCadastro = nullptr;

TF_CepCadastro::TF_CepCadastro(QWidget* parent) : TListaRegistro(parent, "F_CepCadastro") {
    setCaption(QStringLiteral("Cep"));
    Q_Cep.Name = "Q_Cep";
    Q_Cep.CachedUpdates = true;
    Q_Cep.SQL.Add(
        "SELECT * FROM (SELECT CEP.CEP, CEP.LOGRADOURO, CEP.CODIGO_CIDADE, C.DESCRICAO CIDADE "
        "FROM MERIX_FIN.CEP, MERIX_FIN.CIDADE C WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE(+))");
    Upd_Cep.ModifySQL.setText(
        "UPDATE MERIX_FIN.CEP SET CEP = :CEP, LOGRADOURO = :LOGRADOURO, CODIGO_CIDADE = :CODIGO_CIDADE WHERE CEP = :OLD_CEP");
    Upd_Cep.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES (:CEP, :LOGRADOURO, :CODIGO_CIDADE)");
    Upd_Cep.DeleteSQL.setText("DELETE FROM MERIX_FIN.CEP WHERE CEP = :OLD_CEP");
    Q_Cep.UpdateObject = &Upd_Cep;
    // Stored with its hyphen, as the entity's postal-code checks look it up.
    Q_Cep.AfterOpen = [](db::Dataset& ds) { ds.FieldByName("CEP").EditMask = "00000\\-000;1;_"; };
    DS_Cep = new ui::TDataSource("DS_Cep", this, &Q_Cep);
    DBGrid1 = entidade::GradeRegistro(*this, DS_Cep, {{"CEP", QStringLiteral("Cep"), 90}, {"LOGRADOURO", QStringLiteral("Logradouro"), 300}, {"CIDADE", QStringLiteral("Cidade"), 200}}, [this] { B_AlteraClick(); });
    Grid = nullptr;  // the base's listing prints nothing here; the report does
    MainTable = &Q_Cep;
    B_Print->setEnabled(true);  // the base starts it disabled; this list prints its report
    DefineDetalhe(new TF_CepCadastroDetalhe(this), F_CepCadastroDetalhe);
    resize(640, 420);
}

TF_CepCadastro::~TF_CepCadastro() {
    if (F_CepCadastro == this) F_CepCadastro = nullptr;
}

void TF_CepCadastro::FormShow() {
    TF_EntryGrid2::FormShow();
    Q_Cep.Close();
    Q_Cep.Open();
}


void TF_CepCadastro::B_PrintClick() {
    TF_EntryGrid2::B_PrintClick();  // prints nothing: the list names no grid for it
    fw::JanelaTemporaria<TF_Relatorio_Cep> rel(F_Relatorio_Cep, new TF_Relatorio_Cep());
    F_Relatorio_Cep->setDataSource(DS_Cep);
    F_Relatorio_Cep->Preview();
}
