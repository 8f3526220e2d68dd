// The supplier window's receiving and fiscal data: the sanitary body and inspection number of a
// raw-material supplier, the reception mode with the models it keeps, the file and label models'
// lookups and checks, and the tax switches.
#include "framework/Telas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_Entidade2_Fornecedor_Fiscal.h"
#include "ui_U_Entidade2_Fornecedor_Recebimento.h"

// Codes are compared as exact text, so an empty code or one outside "0" to "4" ends in "Sem Regra
// Definida" instead of failing.
std::string TF_Entidade2_Fornecedor::TextoFormaRecepcao(const std::string& codigo) {
    if (codigo == "0") return "Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo";
    if (codigo == "1") return "Recepcionar pela Etiqueta do Fornecedor usando dados do codbar";
    if (codigo == "2") return "Recepcionar com Etiqueta Própria e completar dados";
    if (codigo == "3") return "Recepcionar com Etiqueta Própria manualmente";
    if (codigo == "4") return "Gerar Etiquetas Automaticamente usando dados do arquivo";
    return "Sem Regra Definida";
}

// Builds the receiving page in three steps: the generated form lays out the widgets on the tab,
// their pointers are kept in the window's members, and each is then bound to the supplier row and
// its handler. Code that can run before this must test the members first, as
// HabilitaInspecaoSanitaria does.
void TF_Entidade2_Fornecedor::CriaRecebimento() {
    {
        // The generated object just holds pointers. setupUi parents the widgets to the tab, so
        // they outlive this block and the copies taken below stay valid.
        Ui::TF_Entidade2_Fornecedor_Recebimento tela;
        tela.setupUi(tbsRecebimento);
        fw::RotulosSeguemCampos(tbsRecebimento);
        cbOrgaoSanitario = tela.cbOrgaoSanitario;
        dbeSIF = tela.dbeSIF;
        cbFormaRecepcao = tela.cbFormaRecepcao;
        dbeModeloArquivo = tela.dbeModeloArquivo;
        sbModeloArquivo = tela.sbModeloArquivo;
        dbtModeloArquivo = tela.dbtModeloArquivo;
        dbeModeloEtiqueta = tela.dbeModeloEtiqueta;
        sbModeloEtiqueta = tela.sbModeloEtiqueta;
        dbtModeloEtiqueta = tela.dbtModeloEtiqueta;
    }
    ui::TDataSource* ds = dsFornecedor;
    Q_Orgao_Sanitario.Open();
    Qry_FormaRecepcao.Open();
    cbOrgaoSanitario->setListSource(dsOrgaoSanitario);
    cbOrgaoSanitario->KeyField = cbOrgaoSanitario->ListField = "CODIGO";
    cbOrgaoSanitario->setDataSource(ds);
    cbOrgaoSanitario->setDataField("ORGAO_SANITARIO");
    cbFormaRecepcao->setListSource(dsFormaRecepcao);
    cbFormaRecepcao->KeyField = "CODIGO";
    cbFormaRecepcao->ListField = "DESCRICAO";
    cbFormaRecepcao->setDataSource(ds);
    cbFormaRecepcao->setDataField("FORMA_RECEPCAO_PROD_MAT");
    cbFormaRecepcao->OnClick = [this] { cbFormaRecepcaoClick(); };
    for (auto [e, campo] : {std::pair{dbeSIF, "SIF"}, std::pair{dbeModeloArquivo, "ID_LAYOUT_ARQUIVO_EXP_REC"},
                            std::pair{dbeModeloEtiqueta, "ID_LAYOUT_ETIQUETA_TERCEIROS"}}) {
        e->setDataSource(ds);
        e->setDataField(campo);
    }
    dbeSIF->setMaxLength(6);
    for (auto [t, campo] : {std::pair{dbtModeloArquivo, "DESCRICAO_MODELO_ARQUIVO"},
                            std::pair{dbtModeloEtiqueta, "DESCRICAO_MODELO_ETIQUETA"}}) {
        t->setDataSource(ds);
        t->setDataField(campo);
    }
    ui::setSearchButton(dbeModeloArquivo, sbModeloArquivo);
    ui::setSearchButton(dbeModeloEtiqueta, sbModeloEtiqueta);
    sbModeloArquivo->OnClick = [this] { sbModeloArquivoClick(); };
    dbeModeloArquivo->OnExit = [this] { dbeModeloArquivoExit(); };
    sbModeloEtiqueta->OnClick = [this] { sbModeloEtiquetaClick(); };
    dbeModeloEtiqueta->OnExit = [this] { dbeModeloEtiquetaExit(); };
}

void TF_Entidade2_Fornecedor::CriaFiscal() {
    {
        Ui::TF_Entidade2_Fornecedor_Fiscal tela;
        tela.setupUi(TabFiscal);
        fw::RotulosSeguemCampos(TabFiscal);
        dbrgFormaCalculoDifal = tela.dbrgFormaCalculoDifal;
        chkRetencaoIVA = tela.chkRetencaoIVA;
        chkLiminarIcmsPis = tela.chkLiminarIcmsPis;
        chkPrevidenciaReceitaBruta = tela.chkPrevidenciaReceitaBruta;
        cbNaturezaEstabelecimento = tela.cbNaturezaEstabelecimento;
    }
    ui::TDataSource* ds = dsFornecedor;
    // Closing first makes Open run the query again even when the list was left open.
    Q_NaturezaEstabelecimento.Close();
    Q_NaturezaEstabelecimento.Open();
    cbNaturezaEstabelecimento->setListSource(dsNaturezaEstabelecimento);
    cbNaturezaEstabelecimento->KeyField = "Código";
    cbNaturezaEstabelecimento->ListField = "Descrição";
    cbNaturezaEstabelecimento->setDataSource(ds);
    cbNaturezaEstabelecimento->setDataField("NATUREZA_ESTABELECIMENTO");

    dbrgFormaCalculoDifal->setItems({QStringLiteral("Base Única (Por Fora)"), QStringLiteral("Base Dupla (Por Dentro)")});
    // Matched to the items by position: the first choice stores "U", the second "D". Reordering
    // one list means reordering the other.
    dbrgFormaCalculoDifal->setValues({"U", "D"});
    dbrgFormaCalculoDifal->setColumns(2);
    dbrgFormaCalculoDifal->setDataSource(ds);
    dbrgFormaCalculoDifal->setDataField("FORMA_CALCULO_DIFAL");
    for (auto [c, campo] : {std::pair{chkRetencaoIVA, "SUJEITO_RETENCAO_IVA"},
                            std::pair{chkLiminarIcmsPis, "LIMINAR_EXCLUIR_ICMS_BASE_PIS"},
                            std::pair{chkPrevidenciaReceitaBruta, "PREVIDENCIA_SOBRE_RECEITA_BRU"}}) {
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        c->setDataSource(ds);
        c->setDataField(campo);
    }
    // With no supplier row there is no stored value to show, so these boxes start unticked.
    if (qryFornecedor.IsEmpty()) {
        chkRetencaoIVA->setChecked(false);
        chkLiminarIcmsPis->setChecked(false);
    }
}

// The inspection number and sanitary body are open for a supplier of type "P". For another type,
// or while the query is closed, both are disabled and painted in the button colour. The state is
// set both ways, so the method can run again after each change of type.
void TF_Entidade2_Fornecedor::HabilitaInspecaoSanitaria() {
    // The receiving tab is made on demand; before that there is nothing to enable.
    if (!dbeSIF) return;
    // Active() is tested first so that no field is asked of a closed query.
    const bool materiaPrima = qryFornecedor.Active() && qryFornecedor.FieldByName("TIPO_FORNECEDOR").AsString() == "P";
    // The two pointers have different types; the casts give the list the single element type the
    // loop needs.
    for (QWidget* w : {static_cast<QWidget*>(dbeSIF), static_cast<QWidget*>(cbOrgaoSanitario)}) {
        w->setEnabled(materiaPrima);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, materiaPrima ? QColor(Qt::white) : palette().color(QPalette::Button));
        w->setPalette(p);
    }
}

// Copies the chosen mode's key and text to the row, then clears the models the mode does not use.
// The key must be stored first, because LimpaModelosRecepcao reads the mode from the row and not
// from the combo.
void TF_Entidade2_Fornecedor::cbFormaRecepcaoClick() {
    if (!EditandoFornecedor()) return;
    qryFornecedor.FieldByName("FORMA_RECEPCAO_PROD_MAT").AsVariant(cbFormaRecepcao->KeyValue());
    qryFornecedor.FieldByName("DESC_FORMA_RECEPCAO_PROD_MAT").AsString(cbFormaRecepcao->Text());
    LimpaModelosRecepcao();
}

// Mode "0" keeps the file model, "1" and "4" keep the label model, and another or empty mode keeps
// neither. For "4" the first test below clears the file pair and the second leaves the label pair
// alone. Outside editing nothing is touched.
void TF_Entidade2_Fornecedor::LimpaModelosRecepcao() {
    if (!EditandoFornecedor()) return;
    const std::string modo = qryFornecedor.FieldByName("FORMA_RECEPCAO_PROD_MAT").AsString();
    // Only a field that holds something is cleared, so a visit changes nothing it need not.
    auto limpa = [this](const char* id, const char* descricao) {
        for (const char* c : {id, descricao})
            if (!qryFornecedor.FieldByName(c).IsNull()) qryFornecedor.FieldByName(c).Clear();
    };
    if (modo != "0") limpa("ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO");
    if (modo != "1" && modo != "4") limpa("ID_LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO_MODELO_ETIQUETA");
}

namespace {

// Common end of a refused model: focus goes to the edit, the user reads the message, the listed
// fields are cleared and Abort leaves by exception. Because this does not return, callers need no
// else after it, and the code below a call runs for models that passed that check.
[[noreturn]] void recusaModelo(TF_Entidade2_Fornecedor& j, QWidget* edit, const std::string& texto,
                               std::initializer_list<const char*> limpa) {
    if (edit->isEnabled() && edit->isVisible()) edit->setFocus(Qt::OtherFocusReason);
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
    for (const char* c : limpa) j.qryFornecedor.FieldByName(c).Clear();
    ui::Abort();
}

}  // namespace

void TF_Entidade2_Fornecedor::sbModeloArquivoClick() {
    dbeModeloArquivo->setFocus(Qt::OtherFocusReason);
    const db::Value v = entidade::PesquisaGlobal(
        "SELECT ID_LAYOUT_ARQUIVO_EXP_REC \"Código\", DESCRICAO \"Descrição\" FROM MERIX_VEN.LAYOUT_ARQUIVO_EXP_REC "
        "WHERE RECEPCAO = 1 AND ATIVO = 1 AND DESCRICAO LIKE :WordSearch ORDER BY DESCRICAO",
        1, true);
    if (v.isNull()) return;
    // Editing starts after a choice is made, so a search closed without one leaves the row in the
    // state it had.
    PoeEmEdicao();
    qryFornecedor.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsVariant(v);
    // Setting the field in code does not leave the edit, so the exit handler is called directly to
    // fetch the description and check the model.
    dbeModeloArquivoExit();
}

void TF_Entidade2_Fornecedor::dbeModeloArquivoExit() {
    if (!EditandoFornecedor()) return;
    db::Field& id = qryFornecedor.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC");
    if (id.IsNull()) {
        qryFornecedor.FieldByName("DESCRICAO_MODELO_ARQUIVO").Clear();
        return;
    }
    const db::Value d = U_MERIX::BuscaCampo("MERIX_VEN.LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO", "ID_LAYOUT_ARQUIVO_EXP_REC", "",
                                            id.AsVariant());
    // Stored before the test: when the lookup finds nothing, the former description is already
    // overwritten, so the refusal below has just the id to clear.
    qryFornecedor.FieldByName("DESCRICAO_MODELO_ARQUIVO").AsVariant(d);
    if (d.isNull() || d.asString().empty())
        recusaModelo(*this, dbeModeloArquivo, "O Modelo Arquivo escolhido não existe ou ainda não foi cadastrado!",
                     {"ID_LAYOUT_ARQUIVO_EXP_REC"});
    db::Query q("Data_Base");
    // Looks for a reason to refuse: 'A' for an inactive layout, 'B' for an active one not meant
    // for receiving. The halves exclude each other on ATIVO, so one id cannot give both, and no
    // row means the layout can be used.
    q.SQL.Add(
        "SELECT 'A' TIPO FROM MERIX_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_PARAMETO "
        "AND ATIVO = 0 UNION ALL SELECT 'B' TIPO FROM MERIX_VEN.LAYOUT_ARQUIVO_EXP_REC "
        "WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_PARAMETO AND ATIVO = 1 AND RECEPCAO = 0");
    q.ParamByName("ID_LAYOUT_PARAMETO").AsVariant(id.AsVariant());
    q.Open();
    if (q.Eof()) return;
    const std::string tipo = q.FieldByName("TIPO").AsString();
    recusaModelo(*this, dbeModeloArquivo,
                 tipo == "A" ? "O Modelo Arquivo escolhido não está Ativo! Por favor, verifique o Cadastro de Layout "
                               "Arquivo Expedição/Recepção!"
                             : "O Modelo Arquivo escolhido não é do Tipo \"Recepção\"! Por favor, verifique o Cadastro "
                               "de Layout Arquivo Expedição/Recepção!",
                 {"ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO"});
}

void TF_Entidade2_Fornecedor::sbModeloEtiquetaClick() {
    dbeModeloEtiqueta->setFocus(Qt::OtherFocusReason);
    const db::Value v = entidade::PesquisaGlobal(
        "SELECT ID_LAYOUT_ETIQUETA_TERCEIROS \"Código\", DESCRICAO \"Descrição\", LEITURAS \"Leituras\" "
        "FROM MERIX_VEN.LAYOUT_ETIQUETA_TERCEIROS WHERE ATIVO = 1 AND DESCRICAO LIKE :WordSearch ORDER BY DESCRICAO",
        1, true);
    if (v.isNull()) return;
    PoeEmEdicao();
    qryFornecedor.FieldByName("ID_LAYOUT_ETIQUETA_TERCEIROS").AsVariant(v);
    dbeModeloEtiquetaExit();
}

// Follows the steps of the file model's exit, except that the active flag comes from a second
// lookup. An empty id is accepted here and takes its description with it; whether a model is
// required is settled at the save.
void TF_Entidade2_Fornecedor::dbeModeloEtiquetaExit() {
    if (!EditandoFornecedor()) return;
    db::Field& id = qryFornecedor.FieldByName("ID_LAYOUT_ETIQUETA_TERCEIROS");
    if (id.IsNull()) {
        qryFornecedor.FieldByName("DESCRICAO_MODELO_ETIQUETA").Clear();
        return;
    }
    const db::Value d = U_MERIX::BuscaCampo("MERIX_VEN.LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO",
                                            "ID_LAYOUT_ETIQUETA_TERCEIROS", "", id.AsVariant());
    qryFornecedor.FieldByName("DESCRICAO_MODELO_ETIQUETA").AsVariant(d);
    if (d.isNull() || d.asString().empty())
        recusaModelo(*this, dbeModeloEtiqueta,
                     "Modelo Etiqueta escolhido não existe ou ainda não foi cadastrado no Layout Etiqueta Terceiros!",
                     {"ID_LAYOUT_ETIQUETA_TERCEIROS"});
    const db::Value ativo = U_MERIX::BuscaCampo("MERIX_VEN.LAYOUT_ETIQUETA_TERCEIROS", "ATIVO",
                                                "ID_LAYOUT_ETIQUETA_TERCEIROS", "", id.AsVariant());
    // A stored 0 refuses; a null flag lets the model through.
    if (!ativo.isNull() && ativo.asFloat() == 0)
        recusaModelo(*this, dbeModeloEtiqueta,
                     "Modelo Etiqueta escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Etiqueta "
                     "Terceiros!",
                     {"ID_LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO_MODELO_ETIQUETA"});
}
