// The supplier window's general data: seller, head office, bank data with its lookups, payment
// and quotation forms, the PIX key's length and typing rules, the purchase-order layout and the
// supplier type; and the performance tab's plain fields.
#include <QTextCursor>

#include "framework/Telas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_Entidade2_Fornecedor_Desempenho.h"
#include "ui_U_Entidade2_Fornecedor_Informacoes.h"

namespace {

// A template, so that edits, texts, memos, check boxes and radio groups can share the same binding
// code.
template <class C>
void liga(C* c, ui::TDataSource* ds, const char* campo) {
    c->setDataSource(ds);
    c->setDataField(campo);
}

// Captions and stored values are paired by position, so both lists must keep the same order and
// length. For SITUACAO, the second caption, Inativo, goes with the second value, I.
void radio(ui::TDBRadioGroup* r, ui::TDataSource* ds, const char* campo, const QStringList& itens,
           const QStringList& valores, int colunas) {
    r->setItems(itens);
    r->setValues(valores);
    r->setColumns(colunas);
    liga(r, ds, campo);
}

// The column holds 1 for checked and 0 for unchecked, so both texts are set before the box is
// bound.
void marca(ui::TDBCheckBox* c, ui::TDataSource* ds, const char* campo) {
    c->ValueChecked = "1";
    c->ValueUnchecked = "0";
    liga(c, ds, campo);
}

}  // namespace

// Builds the general data tab, copies its controls into the window's members, binds them to the
// supplier row and connects the handlers. Until it has run those members have no controls behind
// them, which is why HabilitaAgencia and ValidaCampoChavePix test for null.
void TF_Entidade2_Fornecedor::CriaInformacoes() {
    // The layout object is local and goes away on return. The controls live on because setupUi
    // makes them children of the tab, so the copied pointers stay valid.
    Ui::TF_Entidade2_Fornecedor_Informacoes tela;
    tela.setupUi(tsInformacoes);
    fw::RotulosSeguemCampos(tsInformacoes);
    dbeNomeVendedor = tela.dbeNomeVendedor;
    dbeCGCMatriz = tela.dbeCGCMatriz;
    dbeBanco = tela.dbeBanco;
    sbBanco = tela.sbBanco;
    dbtDescricaoBanco = tela.dbtDescricaoBanco;
    dbeAgencia = tela.dbeAgencia;
    dbeDigitoAgencia = tela.dbeDigitoAgencia;
    dbeConta = tela.dbeConta;
    dbeDigitoConta = tela.dbeDigitoConta;
    dbrgTipoConta = tela.dbrgTipoConta;
    dbrgSituacao = tela.dbrgSituacao;
    dbrgTipoFornecedor = tela.dbrgTipoFornecedor;
    dbrgFormaLancamento = tela.dbrgFormaLancamento;
    dbrgFormaEnvioCotacao = tela.dbrgFormaEnvioCotacao;
    dbrgTipoChave = tela.dbrgTipoChave;
    dbmChavePix = tela.dbmChavePix;
    dbeLayoutOrdemCompra = tela.dbeLayoutOrdemCompra;
    sbLayoutOrdemCompra = tela.sbLayoutOrdemCompra;
    dbtLayoutOrdemCompra = tela.dbtLayoutOrdemCompra;
    dbeTipo = tela.dbeTipo;
    sbTipo = tela.sbTipo;
    dbtTipo = tela.dbtTipo;
    chkPrazoFixo = tela.chkPrazoFixo;
    pnlPessoaFisica = tela.pnlPessoaFisica;
    dbeOrgaoEmissorRG = tela.dbeOrgaoEmissorRG;
    dbeInscricaoINSS = tela.dbeInscricaoINSS;
    gbSEFIP = tela.gbSEFIP;
    dbeCBO = tela.dbeCBO;

    ui::TDataSource* ds = dsFornecedor;
    // Each edit stands beside the supplier column it changes; a new plain edit needs just a pair
    // here, besides its member.
    const std::pair<ui::TDBEdit*, const char*> campos[] = {
        {dbeNomeVendedor, "NOME_VENDEDOR"},          {dbeCGCMatriz, "CGC_MATRIZ"},
        {dbeBanco, "CODIGO_BANCO"},                  {dbeAgencia, "CODIGO_AGENCIA"},
        {dbeDigitoAgencia, "DIGITO_AGENCIA"},        {dbeConta, "CONTA_CORRENTE_FORNECEDOR"},
        {dbeDigitoConta, "DIGITO_CONTA_CORRENTE"},   {dbeLayoutOrdemCompra, "ID_LAYOUT_ORDEM_COMPRA"},
        {dbeTipo, "CODIGO_TIPO_FORNECEDOR"},         {dbeOrgaoEmissorRG, "ORGAO_EMISSOR_RG"},
        {dbeInscricaoINSS, "NUMERO_INSCRICAO_INSS"}, {dbeCBO, "CBO"}};
    for (auto [e, campo] : campos) liga(e, ds, campo);
    // Brazilian bank codes have three digits.
    dbeBanco->setMaxLength(3);
    // The three descriptions are fields of the supplier row itself. The exit handlers write them
    // there, and these texts then show them.
    liga(dbtDescricaoBanco, ds, "DESCRICAO_BANCO");
    liga(dbtLayoutOrdemCompra, ds, "LAYOUT_ORDEM_COMPRA");
    // DESCRICAO in the supplier row is the description of the supplier type, not of the supplier;
    // dbeTipoExit fills it.
    liga(dbtTipo, ds, "DESCRICAO");
    liga(dbmChavePix, ds, "CHAVE_PIX");
    marca(chkPrazoFixo, ds, "SUJEITO_PRAZO_FIXO_VECTO");
    chkPrazoFixo->setToolTip(QStringLiteral(
        "Os vencimentos dos títulos gerados através de Nota Entrada serão ajustados conforme prazo fixo estabelecido"));
    radio(dbrgTipoConta, ds, "TIPO_CONTA", {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")}, {"1", "2"}, 2);
    radio(dbrgSituacao, ds, "SITUACAO", {QStringLiteral("Ativo"), QStringLiteral("Inativo")}, {"A", "I"}, 2);
    radio(dbrgTipoFornecedor, ds, "TIPO_FORNECEDOR", {QStringLiteral("Material"), QStringLiteral("Matéria-Prima")},
          {"M", "P"}, 2);
    radio(dbrgFormaLancamento, ds, "FORMA_LANCAMENTO",
          {QStringLiteral("Depósito"), QStringLiteral("Boleto Bancário"), QStringLiteral("PIX")}, {"D", "B", "P"}, 3);
    radio(dbrgFormaEnvioCotacao, ds, "FORMA_ENVIO_COTACAO",
          {QStringLiteral("Impresso"), QStringLiteral("E-mail"), QStringLiteral("Web")}, {"F", "M", "W"}, 3);
    // These stored codes drive the PIX rules below: TamanhoChavePix, dbmChavePixKeyPress and
    // ValidaCampoChavePix compare against them, so a change here must be made there too.
    radio(dbrgTipoChave, ds, "TIPO_CHAVE",
          {QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"), QStringLiteral("Chave Aleatória")},
          {"01", "02", "03", "04"}, 4);

    for (auto [edit, botao] : {std::pair{dbeBanco, sbBanco}, std::pair{dbeLayoutOrdemCompra, sbLayoutOrdemCompra},
                               std::pair{dbeTipo, sbTipo}})
        ui::setSearchButton(edit, botao);
    sbBanco->OnClick = [this] { sbBancoClick(); };
    dbeBanco->OnExit = [this] { dbeBancoExit(); };
    sbLayoutOrdemCompra->OnClick = [this] { sbLayoutOrdemCompraClick(); };
    dbeLayoutOrdemCompra->OnExit = [this] { dbeLayoutOrdemCompraExit(); };
    sbTipo->OnClick = [this] { sbTipoClick(); };
    dbeTipo->OnExit = [this] { dbeTipoExit(); };
    dbrgTipoChave->OnClick = [this] { dbrgTipoChaveClick(); };
    dbrgTipoFornecedor->OnClick = [this] { HabilitaInspecaoSanitaria(); };
    // The character is passed by reference, which lets the handler drop a key by changing it.
    dbmChavePix->OnKeyPress = [this](QChar& c) { dbmChavePixKeyPress(c); };
    dbmChavePix->OnExit = [this] { ValidaCampoChavePix(); };
    // The key's limit follows the stored key type as soon as a row shows.
    dbmChavePix->MaxLength =
        TamanhoChavePix(qryFornecedor.Active() ? qryFornecedor.FieldByName("TIPO_CHAVE").AsString() : std::string());
    FirstTabField = dbeNomeVendedor;
}

// Builds the performance tab and binds it to the same supplier row as the general data. The score
// edits are kept in members, while the check boxes and balance groups are bound straight from the
// local layout.
void TF_Entidade2_Fornecedor::CriaDesempenho() {
    Ui::TF_Entidade2_Fornecedor_Desempenho tela;
    tela.setupUi(tsDesenpenho);
    fw::RotulosSeguemCampos(tsDesenpenho);
    dbePrecoJusto = tela.dbePrecoJusto;
    dbeQualidade = tela.dbeQualidade;
    dbePontualidade = tela.dbePontualidade;
    dbeAtendimento = tela.dbeAtendimento;
    dbeIndiceDesempenho = tela.dbeIndiceDesempenho;
    ui::TDataSource* ds = dsFornecedor;
    for (auto [e, campo] : {std::pair{dbePrecoJusto, "PRECO_JUSTO"}, std::pair{dbeQualidade, "QUALIDADE"},
                            std::pair{dbePontualidade, "PONTUALIDADE"}, std::pair{dbeAtendimento, "ATENDIMENTO"},
                            std::pair{dbeIndiceDesempenho, "INDICE_DESEMPENHO"}})
        liga(e, ds, campo);
    // The index is for display: it is bound like the other scores, but it is read-only and
    // disabled, so the user cannot type over it.
    dbeIndiceDesempenho->ReadOnly = true;
    dbeIndiceDesempenho->setReadOnly(true);
    dbeIndiceDesempenho->setEnabled(false);
    for (auto [c, campo] : {std::pair{tela.chkChequeDevolvido, "CHEQUE_DEVOLVIDO"}, std::pair{tela.chkChequeRoubado, "CHEQUE_ROUBADO"},
                            std::pair{tela.chkProtesto, "PROTESTO"}, std::pair{tela.chkAcaoJudicial, "ACAO_JUDICIAL"},
                            std::pair{tela.chkPontualidadePagtos, "PONTUALIDADE_PAGTOS"}})
        marca(c, ds, campo);
    // The three balance groups share one scale, and its values follow the order of the captions:
    // B, R, O for Bom, Ruim, Ótimo.
    for (auto [r, campo] : {std::pair{tela.dbrgBalancoAtual, "BALANCO_ATUAL"}, std::pair{tela.dbrgBalancoUltimo, "BALANCO_ULTIMO"},
                            std::pair{tela.dbrgBalancoPenultimo, "BALANCO_PENULTIMO"}})
        radio(r, ds, campo, {QStringLiteral("Bom"), QStringLiteral("Ruim"), QStringLiteral("Ótimo")}, {"B", "R", "O"}, 3);
}

void TF_Entidade2_Fornecedor::HabilitaAgencia() {
    // The tab may not have been built yet, and then there is no edit to enable.
    if (!dbeAgencia) return;
    // The test is on the bank's description, not its code, so a code alone does not open the
    // branch edit: a bank name must be in the row.
    const bool banco = qryFornecedor.Active() && !qryFornecedor.FieldByName("DESCRICAO_BANCO").AsString().empty();
    dbeAgencia->setEnabled(banco);
}

namespace {

// A lookup's choice into the supplier row (put into edit), then the code edit's exit.
void escolha(TF_Entidade2_Fornecedor& j, QWidget* edit, const char* campo, const db::Value& v,
             const std::function<void()>& saida) {
    // Leaving before PoeEmEdicao means that a lookup without a choice does not put the supplier
    // row into edit.
    if (v.isNull()) return;
    // The row must be in edit before the field is written. It also has to be so before saida runs,
    // because descricao does nothing on a row that is not being edited.
    j.PoeEmEdicao();
    j.qryFornecedor.FieldByName(campo).AsVariant(v);
    saida();
    (void)edit;
}

// The description of a code edit's row, while the row is being edited and the code is given.
void descricao(TF_Entidade2_Fornecedor& j, const char* codigo, const char* destino, const char* tabela,
               const char* coluna, const char* chave) {
    // Merely tabbing through a code edit while browsing must not write to the row.
    if (!j.EditandoFornecedor()) return;
    const db::Field& f = j.qryFornecedor.FieldByName(codigo);
    if (f.IsNull()) return;
    j.qryFornecedor.FieldByName(destino).AsVariant(U_MERIX::BuscaCampo(tabela, coluna, chave, "", f.AsVariant()));
}

}  // namespace

// Choosing bank 25 puts the row into edit, writes 25 to CODIGO_BANCO and runs dbeBancoExit, which
// fetches the name and updates the branch edit.
void TF_Entidade2_Fornecedor::sbBancoClick() {
    dbeBanco->setFocus(Qt::OtherFocusReason);
    // The select filters by :WordSearch and the last argument is true; the lookups without that
    // parameter pass false. The code is the second column, matching the 2.
    const db::Value v = entidade::PesquisaGlobal(
        "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM MERIX_FIN.BANCO WHERE NOME LIKE :WordSearch ORDER BY NOME", 2,
        true);
    // The code is turned into a whole number before it is stored. A null is passed on unchanged,
    // since converting it would hide from escolha that nothing was chosen.
    escolha(*this, dbeBanco, "CODIGO_BANCO", v.isNull() ? v : db::Value(int64_t(v.asFloat())), [this] { dbeBancoExit(); });
}

// The description has to be written first, because HabilitaAgencia reads it to decide whether the
// branch can be edited.
void TF_Entidade2_Fornecedor::dbeBancoExit() {
    descricao(*this, "CODIGO_BANCO", "DESCRICAO_BANCO", "MERIX_FIN.BANCO", "NOME", "CODIGO_BANCO");
    HabilitaAgencia();
}

void TF_Entidade2_Fornecedor::sbLayoutOrdemCompraClick() {
    dbeLayoutOrdemCompra->setFocus(Qt::OtherFocusReason);
    escolha(*this, dbeLayoutOrdemCompra, "ID_LAYOUT_ORDEM_COMPRA",
            entidade::PesquisaGlobal("SELECT DESCRICAO \"Descrição\", ID_LAYOUT_ORDEM_COMPRA \"Código\" "
                                     "FROM MERIX_MAT.LAYOUT_ORDEM_COMPRA WHERE DESCRICAO LIKE :WordSearch ORDER BY DESCRICAO",
                                     2, true),
            [this] { dbeLayoutOrdemCompraExit(); });
}

// Source table and target field have the same name here: the layout's DESCRICAO is copied into the
// supplier row's LAYOUT_ORDEM_COMPRA.
void TF_Entidade2_Fornecedor::dbeLayoutOrdemCompraExit() {
    descricao(*this, "ID_LAYOUT_ORDEM_COMPRA", "LAYOUT_ORDEM_COMPRA", "MERIX_MAT.LAYOUT_ORDEM_COMPRA", "DESCRICAO",
              "ID_LAYOUT_ORDEM_COMPRA");
}

void TF_Entidade2_Fornecedor::sbTipoClick() {
    dbeTipo->setFocus(Qt::OtherFocusReason);
    escolha(*this, dbeTipo, "CODIGO_TIPO_FORNECEDOR",
            entidade::PesquisaGlobal("SELECT DESCRICAO \"Descrição\", CODIGO_TIPO_FORNECEDOR \"Código\" "
                                     "FROM MERIX_MAT.TIPO_FORNECEDOR WHERE DESCRICAO LIKE :WordSearch ORDER BY DESCRICAO",
                                     2, true),
            [this] { dbeTipoExit(); });
}

// DESCRICAO appears twice with different roles: first the field of the supplier row to fill, then
// the column of TIPO_FORNECEDOR to read.
void TF_Entidade2_Fornecedor::dbeTipoExit() {
    descricao(*this, "CODIGO_TIPO_FORNECEDOR", "DESCRICAO", "MERIX_MAT.TIPO_FORNECEDOR", "DESCRICAO",
              "CODIGO_TIPO_FORNECEDOR");
}

// Gives the longest key allowed for a key type. A mobile phone takes 14 characters: +55, two
// digits of area code and nine of number. A CNPJ also has 14 digits, and a CPF fits with 11.
int TF_Entidade2_Fornecedor::TamanhoChavePix(const std::string& tipo) {
    // A random key is a UUID of 36 characters with its hyphens.
    if (tipo == "01" || tipo == "03") return 14;
    if (tipo == "04") return 36;
    // E-mail keys end up here, as does an empty or unknown type, so a supplier without a key type
    // gets the widest limit.
    return 77;
}

// A key typed for one type would break the rules of another, so changing the type sets the new
// limit and empties the memo. The field is cleared as well, but only on a row being edited.
void TF_Entidade2_Fornecedor::dbrgTipoChaveClick() {
    dbmChavePix->MaxLength = TamanhoChavePix(dbrgTipoChave->Value());
    dbmChavePix->clear();
    if (EditandoFornecedor()) qryFornecedor.FieldByName("CHAVE_PIX").Clear();
}

void TF_Entidade2_Fornecedor::dbmChavePixKeyPress(QChar& c) {
    const std::string tipo = dbrgTipoChave->Value();
    // E-mail and random keys contain letters and signs, so the digit filter is for phone and
    // CPF/CNPJ alone.
    if (tipo != "01" && tipo != "03") return;
    if (c != '\b' && !c.isDigit()) {
        // The null character cancels the key, so dots, slashes and hyphens cannot be typed into a
        // CPF or CNPJ.
        c = QChar();
        return;
    }
    if (tipo == "01" && c != '\b') {
        const QString t = dbmChavePix->toPlainText();
        // The country prefix goes in at the second digit. With 1 in the memo and 1 pressed, the
        // memo becomes +551, and the pressed key then follows to give +5511. The memo now has more
        // than one character, so the prefix is not added again.
        if (t.size() == 1 && t[0].isDigit()) {
            PoeEmEdicao();
            dbmChavePix->setPlainText(QStringLiteral("+55") + t);
            // Replacing the text puts the cursor at the start; without this move the pressed digit
            // would land before the +.
            QTextCursor cursor = dbmChavePix->textCursor();
            cursor.movePosition(QTextCursor::End);
            dbmChavePix->setTextCursor(cursor);
        }
    }
}

void TF_Entidade2_Fornecedor::ValidaCampoChavePix() {
    // The memo's text while it is being typed; the row's key when its tab was never made.
    const bool tela = dbmChavePix != nullptr;
    // A closed or empty query has no row to read a key from, so the text stays empty and the check
    // ends there.
    const bool linha = qryFornecedor.Active() && !qryFornecedor.IsEmpty();
    const QString texto = tela ? dbmChavePix->toPlainText()
                               : QString::fromStdString(linha ? qryFornecedor.FieldByName("CHAVE_PIX").AsString() : "");
    // The key is optional; this return also guarantees that, without the tab, the type below is
    // read from an existing row.
    if (texto.isEmpty()) return;
    const std::string tipo = tela ? dbrgTipoChave->Value() : qryFornecedor.FieldByName("TIPO_CHAVE").AsString();
    // Shows the message, brings up the general data tab and aborts. Garante must come before
    // dbmChavePix is used, because when the key came from the row that control may not exist yet.
    // The focus is tested first, as the memo can be disabled or hidden.
    auto recusa = [this](const char* m) {
        ui::Messages::MessageBox(m, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        PageControl1->setActivePage(tsInformacoes);
        Paginas->Garante(tsInformacoes);
        if (dbmChavePix->isEnabled() && dbmChavePix->isVisible()) dbmChavePix->setFocus(Qt::OtherFocusReason);
        ui::Abort();
    };
    if (tipo == "02" && !texto.contains('@')) recusa("Padrão tipo chave E-mail está incorreto! Por favor, verifique!");
    // Spaces around the key do not count: 11 digits and a trailing space still pass as a CPF. A
    // CPF/CNPJ key of 12 digits is refused, since just 11 and 14 are valid lengths.
    const qsizetype n = texto.trimmed().size();
    if (tipo == "03" && n != 11 && n != 14) recusa("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!");
}
