/*
 * Builds the delivery-place window, binds its edits to columns of the MainTable row and fills the
 * address from the postal code. Leaving the CEP edit and pressing its search button both lead to
 * the EnderecoCEP helper: AplicaServico when the client window reports a postal-code service in
 * use, BuscaNoBanco when it does not. With the service on, an entity whose TIPO_ENTIDADE is "E"
 * bypasses it and has its address typed by hand. FormShow dereferences F_Entidade2_Cliente and
 * F_Entidade2_Detalhe without a null test, so both windows must exist before this one is shown.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente_Local_Entrega.h"

#include "framework/U_CEP.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/ui/Dispatch.h"

TF_Entidade2_Cliente_Local_Entrega* F_Entidade2_Cliente_Local_Entrega = nullptr;

TF_Entidade2_Cliente_Local_Entrega::TF_Entidade2_Cliente_Local_Entrega(QWidget* owner)
    : TDetalheRegistro(owner, "F_Entidade2_Cliente_Local_Entrega", QStringLiteral("Local de entrega")) {
    // CustomizeWindowHint drops the default title-bar buttons, so just those listed appear: system
    // menu and close, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    dbeCEP = Campo<ui::TDBEdit>("dbeCEP", "CEP", QStringLiteral("CEP"));
    sbPesquisaCEP = BotaoPesquisa("sbPesquisaCEP", dbeCEP, new QWidget(Campos), [this] { sbPesquisaCEPClick(); });
    dbeEndereco = Campo<ui::TDBEdit>("dbeEndereco", "ENDERECO", QStringLiteral("Endereço/Número"));
    // The caption is empty because the street's label above, "Endereço/Número", already covers
    // this edit.
    DBENUMERO = Campo<ui::TDBEdit>("DBENUMERO", "NUMERO", QString());
    DBENUMERO->setMaxLength(20);
    dbeBairro = Campo<ui::TDBEdit>("dbeBairro", "BAIRRO", QStringLiteral("Bairro"));
    dbeCidade = Campo<ui::TDBEdit>("dbeCidade", "CIDADE", QStringLiteral("Cidade"));
    dbeUF = Campo<ui::TDBEdit>("dbeUF", "UF", QStringLiteral("UF"));
    dbeTelefone = Campo<ui::TDBEdit>("dbeTelefone", "TELEFONE", QStringLiteral("Telefone"));
    dbeCnpj = Campo<ui::TDBEdit>("dbeCnpj", "CNPJ_COBRANCA", QStringLiteral("CNPJ"));
    // The label is kept so that FormShow can retitle it; the cast gives null when the form has no
    // label for the edit.
    lblCnpj = qobject_cast<QLabel*>(Form->labelForField(dbeCnpj));
    dbeInscricaoEstadual = Campo<ui::TDBEdit>("dbeInscricaoEstadual", "INSCRICAO_ESTADUAL", QStringLiteral("Inscrição Estadual"));
    dbeRazaoSocial = Campo<ui::TDBEdit>("dbeRazaoSocial", "RAZAO_SOCIAL", QStringLiteral("Razão Social"));
    dbeNumeroMatricula = Campo<ui::TDBEdit>("dbeNumeroMatricula", "NUMERO_MATRICULA", QStringLiteral("Número Matrícula"));
    dbeItinerario = Campo<ui::TDBEdit>("dbeItinerario", "ITINERARIO", QStringLiteral("Itinerário / Observações"));
    edtLatitude = Campo<ui::TDBEdit>("edtLatitude", "LATITUDE", QStringLiteral("Latitude"));
    edtLongitude = Campo<ui::TDBEdit>("edtLongitude", "LONGITUDE", QStringLiteral("Longitude"));
    DBEPONTOREFERENCIA = Campo<ui::TDBEdit>("DBEPONTOREFERENCIA", "PONTO_REFERENCIA", QStringLiteral("Ponto de Referência"));
    for (ui::TDBEdit* e : {dbeCEP, dbeEndereco, dbeBairro, dbeCidade, dbeUF, dbeTelefone, dbeCnpj, dbeInscricaoEstadual,
                           dbeRazaoSocial, dbeNumeroMatricula, dbeItinerario, edtLatitude, edtLongitude, DBEPONTOREFERENCIA})
        e->setCharCase(ui::TEditCharCase::ecUpperCase);
    // Town and state start closed to typing; dbeCEPExit opens them when the service is on and the
    // entity is foreign.
    for (QLineEdit* e : {static_cast<QLineEdit*>(dbeCidade), static_cast<QLineEdit*>(dbeUF)}) e->setReadOnly(true);
    dbeCEP->OnExit = [this] { dbeCEPExit(); };
    PrimeiroCampo = dbeCEP;
    setMinimumWidth(520);
}

// Made anew on each call, so it takes the MainTable of that moment. Columns and edits are matched
// by position: street, district, town, state, with the number edit last.
EnderecoCEP TF_Entidade2_Cliente_Local_Entrega::endereco() const {
    return EnderecoCEP{MainTable, "CEP", "ENDERECO", "BAIRRO", "CIDADE", "UF",
                       dbeEndereco, dbeBairro, dbeCidade, dbeUF, DBENUMERO};
}

// Looks at the entity's TIPO_ENTIDADE, not at the client's TIPO_PESSOA that FormShow reads.
// Without the detail window the entity counts as domestic.
bool TF_Entidade2_Cliente_Local_Entrega::entidadeExterior() const {
    return F_Entidade2_Detalhe && F_Entidade2_Detalhe->qryEntidade.FieldByName("TIPO_ENTIDADE").AsString() == "E";
}

// Without the client window the answer is false, which sends dbeCEPExit to the database look-up.
bool TF_Entidade2_Cliente_Local_Entrega::servico() const { return F_Entidade2_Cliente && F_Entidade2_Cliente->UsaServicoCEP(); }

void TF_Entidade2_Cliente_Local_Entrega::HabilitaCamposEndereco(bool Habilitar) { endereco().HabilitaCampos(Habilitar); }

void TF_Entidade2_Cliente_Local_Entrega::FormShow() {
    TDetalheRegistro::FormShow();
    TF_Entidade2_Cliente& c = *F_Entidade2_Cliente;
    const bool exteriorCliente = c.qryCliente.FieldByName("TIPO_PESSOA").AsString() == "E";
    // Any service setting but 0 means the service fills street and district.
    db::Query& cfgCEP = F_Entidade2_Detalhe->Q_ConfigMerix;
    // A closed or empty configuration counts as no service, and the address edits are then
    // enabled. With the setting at 2 they are disabled, unless the client's TIPO_PESSOA is "E".
    const bool servicoLigado = cfgCEP.Active() && !cfgCEP.IsEmpty() && cfgCEP.FieldByName("UTILIZA_WEBSERVICE_CEP").AsFloat() != 0;
    HabilitaCamposEndereco(exteriorCliente || !servicoLigado);
    // The document's caption and mask by the entity's legal form.
    TF_Entidade2_Detalhe& d = *F_Entidade2_Detalhe;
    db::Query& cfg = d.Q_ConfigMerix;
    // With the configuration closed the answer is a Null value, so the naming test below keeps the
    // default title.
    auto config = [&](const char* col) { return cfg.Active() ? cfg.FieldByName(col).AsVariant() : db::Value(); };
    const bool brasil = config("CODIGO_PAIS_EMPRESA").asFloat() == 55;
    db::Field& doc = MainTable->FieldByName("CNPJ_COBRANCA");
    QString titulo;
    const int forma = d.dbrgFormaJuridica->ItemIndex();
    // Index 0 is the legal person, 1 the natural one. Index 1 with country 55 gives "CPF" and
    // MASK_CPF. Index 0 elsewhere, with the configured name "RUC", gives "RUC" and the configured
    // mask; a blank name keeps "CNPJ" and leaves the mask as it was.
    if (forma == 0 || forma == 1) {
        const bool juridica = forma == 0;
        titulo = juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
        if (brasil) {
            doc.EditMask = juridica ? c.MASK_CNPJ : c.MASK_CPF;
        } else if (const db::Value nome = config(juridica ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA");
                   !nome.isNull() && !nome.asString().empty()) {
            titulo = QString::fromStdString(nome.asString());
            doc.EditMask = config(juridica ? "EXTERIOR_MASCARA_PESSOA_JURID" : "EXTERIOR_MASCARA_PESSOA_FISICA").asString();
        }
    } else {
        titulo = QStringLiteral("Insc. Estadual");
        doc.EditMask.clear();
    }
    if (lblCnpj) lblCnpj->setText(titulo);
}

// Also called by the search button after it has written a code. A row that is not being edited or
// inserted is left alone.
void TF_Entidade2_Cliente_Local_Entrega::dbeCEPExit() {
    db::Query* q = MainTable;
    if (!q || (q->State() != db::dsEdit && q->State() != db::dsInsert)) return;
    // Town and state were made read-only in the constructor, so unlocking alone is not enough;
    // both states are lifted here.
    if (servico() && entidadeExterior()) {
        // A foreign address is typed whole.
        for (ui::TDBEdit* e : {dbeEndereco, dbeBairro, dbeCidade, dbeUF}) {
            ui::setLocked(e, false);
            e->setReadOnly(false);
        }
        return;
    }
    if (servico()) {
        TDadosCEP dados;
        // A refused answer ends the exit here, before any address column is filled.
        if (!EnderecoCEP::RespostaServico(ConsultaServicoCEP(q->FieldByName("CEP").AsString(), dados), false)) ui::Abort();
        return endereco().AplicaServico(dados);
    }
    HabilitaCamposEndereco(true);
    // The state is read before the look-up and captured by value, so the callback judges the row
    // as it was on leaving the edit.
    const bool alterando = q->State() == db::dsEdit;
    endereco().BuscaNoBanco(!entidadeExterior(), [this, q, alterando] {
        // Only a place of this client's own entity takes the entity list's town.
        if (!alterando || !F_Entidade2 || !F_Entidade2->qryEntidades.Active() || !F_Entidade2_Detalhe) return;
        db::Query& lista = F_Entidade2->qryEntidades;
        // Ids 12 and 12 copy the listed town and state; 12 and 15 leave the row as the look-up
        // filled it.
        if (lista.FieldByName("ID_ENTIDADE").AsVariant() != F_Entidade2_Detalhe->qryEntidade.FieldByName("ID_ENTIDADE").AsVariant())
            return;
        q->FieldByName("CIDADE").AsVariant(lista.FieldByName("CIDADE").AsVariant());
        q->FieldByName("UF").AsVariant(lista.FieldByName("UF").AsVariant());
    });
}

void TF_Entidade2_Cliente_Local_Entrega::sbPesquisaCEPClick() {
    if (!sbPesquisaCEP->isEnabled()) return;
    db::Query* q = MainTable;
    if (servico() && !entidadeExterior()) {
        TDadosCEP dados;
        const int r = PesquisaServicoCEP(dados);
        // Result -2 leaves before the row enters edit state, so nothing changes and no answer is
        // reported.
        if (r == -2) return;
        if (q->State() == db::dsBrowse) q->Edit();
        // Here a refusal puts the focus back on the code and returns, where dbeCEPExit aborts.
        if (!EnderecoCEP::RespostaServico(r, false)) {
            if (dbeCEP->isEnabled()) dbeCEP->setFocus(Qt::OtherFocusReason);
            return;
        }
        q->FieldByName("CEP").AsString(dados.CEP);
        return endereco().AplicaServico(dados);
    }
    dbeCEP->setFocus(Qt::OtherFocusReason);
    const db::Value v = entidade::PesquisaGlobal2(
        "SELECT /*PRG#4358*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", C.UF \"Estado\" "
        "FROM MERIX_FIN.CEP, MERIX_FIN.CIDADE C WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
        1, 3, 1);
    if (v.isNull()) return;
    // The row must be in edit state before dbeCEPExit runs: in browse state that method returns at
    // once and the address would stay unfilled.
    if (q->State() == db::dsBrowse) q->Edit();
    q->FieldByName("CEP").AsVariant(v);
    dbeCEPExit();
}
