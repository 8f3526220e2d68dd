// The carrier's payment card and its holder, and the two calls of the freight-payment service:
// the card's status ("Consultar") and its registration ("Incluir Cartão"), each logged once.
#include <ctime>

#include "framework/Rotinas.h"
#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Application.h"

using namespace entidade;

namespace {

// Keeps the ASCII digits and drops the rest, so "123.456-7" gives "1234567" and a text without
// digits gives an empty string.
std::string digitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// Works on its own copy, so the caller's text stays as it was; "1234 5678" without ' ' gives
// "12345678".
[[maybe_unused]] std::string sem(std::string s, char c) {
    std::erase(s, c);
    return s;
}

// The phone as stored, "(DD)NNNN-NNNN" or "(DD) NNNN-NNNN": "0" and the area code, and the
// number's digits after the area code (a blank after it is not part of the number), at most 13.
std::pair<std::string, std::string> partesFone(const std::string& fone) {
    // For "(11) 2345-6789" the two characters after the bracket give "011". A text shorter than
    // three characters has no area code to take and leaves just "0".
    const std::string ddd = "0" + (fone.size() >= 3 ? fone.substr(1, 2) : std::string());
    const size_t fecha = fone.find(')');
    // The number starts after the ")", so "(11) 2345-6789" gives "23456789". Without a bracket the
    // first four characters are skipped, and the min keeps substr from throwing on a shorter text.
    const std::string numero = digitos(fone.substr(fecha == std::string::npos ? std::min<size_t>(4, fone.size()) : fecha + 1));
    return {ddd, numero.substr(0, 13)};
}

// A null date becomes an empty text; without the test it would be formatted as if it held a real
// day.
std::string dataTexto(const db::Field& f) {
    return f.IsNull() ? std::string() : db::formatDateTime("dd/mm/yyyy", f.AsFloat());
}

// This workstation's date and time, as the log and the card's status take them.
double Agora() {
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections below. The time is
    // added as a fraction of the day: 18:00:00 is 64800 / 86400 = 0.75.
    const std::time_t t = std::time(nullptr);
    std::tm l{};
    localtime_r(&t, &l);
    return db::encodeDate(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday) + (l.tm_hour * 3600 + l.tm_min * 60 + l.tm_sec) / 86400.0;
}

}  // namespace

// Binds the card tab's controls to the carrier row and wires their events. CriaListasCartao must
// have run before, since the three combos take their data sources from it, and the controls
// themselves must already exist.
void TF_Entidade2_Transportadora::CriaCartao() {
    db::DataSource* ds = dsTransportadora;
    const std::pair<ui::TDBEdit*, const char*> edits[] = {
        {dbeBanco, "CODIGO_BANCO"},          {DBEdit10, "NUMERO_CARTAO"},   {DBEdit12, "NUMERO_CONTROLE"},
        {EDTPortador_Nome, "PORTADOR_NOME"}, {EDTPortador_RG, "PORTADOR_RG"}, {EDTPortador_CPF, "PORTADOR_CPF"}};
    for (auto [e, campo] : edits) {
        e->setDataSource(ds);
        e->setDataField(campo);
        e->setCharCase(ui::TEditCharCase::ecUpperCase);
    }
    for (auto [e, campo] : {std::pair{edtResideDesde, "RESIDE_DESDE"}, std::pair{edtPortadorNascimento, "PORTADOR_DATA_NASCIMENTO"}}) {
        e->setDataSource(ds);
        e->setDataField(campo);
    }
    for (auto [t, campo] : {std::pair{dbtBanco, "DESCRICAO_BANCO"}, std::pair{DBText4, "STATUS"}}) {
        t->setDataSource(ds);
        t->setDataField(campo);
    }
    struct Lista {
        db::Query& q;
        ui::TDataSource* fonte;
        ui::TDBLookupComboBox* combo;
        const char* chave;
    };
    // The key names must match the column aliases in the SQL of CriaListasCartao: the card types
    // are keyed by "Código", the other two lists by "ID". Renaming an alias there means changing
    // it here.
    Lista listas[] = {{Q_TipoCartao, dsTipoCartao, DBLookupComboBox1, "Código"},
                      {Q_Operadora, dsOperadora, DBLookupComboBox2, "ID"},
                      {Q_TipoPropriedade, dsTipoPropriedade, DBLookupComboBox3, "ID"}};
    for (Lista& l : listas) {
        // The lists are read here, when the tab is built, rather than with the window; one that is
        // already open is not read again.
        if (!l.q.Active()) l.q.Open();
        l.combo->KeyField = l.chave;
        l.combo->ListField = "Descrição";
        l.combo->setListSource(l.fonte);
        // Choosing a row changes the carrier: the row enters edit so that the save keeps it.
        l.combo->OnClick = [this] { EditaTransportadora(); };
        l.combo->OnDropDown = [this] { EditaTransportadora(); };
    }
    ui::setSearchButton(dbeBanco, btnPesquisaBanco);
    btnPesquisaBanco->OnClick = [this] { btnPesquisaBancoClick(); };
    dbeBanco->OnExit = [this] { dbeBancoExit(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
    PageControl3->OnChange = [this] { PageControl3Change(); };
    // Comes last because the combos can show the row's keys once their lists are open and their
    // key fields set.
    MostraListasCartao();
}

void TF_Entidade2_Transportadora::MostraListasCartao() {
    // Does nothing while there is no carrier row to read or the tab is not built, because the
    // combo pointers are still null then.
    if (!QryTransportadora.Active() || !Feita(TabSheet2)) return;
    // A null column is passed as key 0, so the combo is given a definite key instead of keeping
    // the one from the row shown before.
    auto chave = [this](const char* c) {
        const db::Field& f = F(c);
        return db::Value(f.IsNull() ? 0.0 : f.AsFloat());
    };
    DBLookupComboBox1->setKeyValue(chave("TIPO_CARTAO"));
    DBLookupComboBox2->setKeyValue(chave("OPERADORA_CELULAR"));
    DBLookupComboBox3->setKeyValue(chave("TIPO_PROPRIEDADE"));
}

// Defines the SQL and data sources without opening a query, so this can run with the window while
// the reading waits for the tab or a button.
void TF_Entidade2_Transportadora::CriaListasCartao() {
    const std::pair<db::Query*, const char*> listas[] = {
        {&Q_TipoCartao, "SELECT CODIGO \"Código\", DESCRICAO \"Descrição\" FROM MERIX_FIS.V_TIPO_CARTAO ORDER BY CODIGO"},
        {&Q_Operadora, "SELECT ID \"ID\", DESCRICAO \"Descrição\" FROM MERIX_VEN.V_OPERADORA_CELULAR ORDER BY ID"},
        {&Q_TipoPropriedade, "SELECT ID \"ID\", DESCRICAO \"Descrição\" FROM MERIX_FIS.V_TIPO_PROPRIEDADE ORDER BY ID"}};
    for (auto [q, sql] : listas) q->SQL.Add(sql);
    dsTipoCartao = new ui::TDataSource(this, &Q_TipoCartao);
    dsOperadora = new ui::TDataSource(this, &Q_Operadora);
    dsTipoPropriedade = new ui::TDataSource(this, &Q_TipoPropriedade);

    QueryIncluirCartao.Name = "QueryIncluirCartao";
    // The condition on T.RNTRC discards the null row that the outer join to TRANSPORTADORA would
    // give, so an entity without a carrier row or without an RNTRC returns nothing.
    // SpeedButton3Click relies on that empty result. Country and employee stay optional and come
    // back null.
    QueryIncluirCartao.SQL.Add(
        "SELECT E.TIPO_ENTIDADE tipo_entidade, E.NUMERO_RG RG, F.UF_EMISSAO_RG, F.DATA_EMISSAO_RG, E.NOME, "
        "E.DATA_NASCIMENTO, F.SEXO, E.ENDERECO, E.NUMERO, E.COMPLEMENTO_ENDERECO Complemento_Endereco, E.BAIRRO, "
        "E.CIDADE, E.UF, P.DESCRICAO, E.CEP, T.RESIDE_DESDE, T.PORTADOR_NOME portador_nome, E.CPF_CNPJ, "
        "T.PORTADOR_CPF CPF, T.PORTADOR_RG, T.PORTADOR_DATA_NASCIMENTO, T.TIPO_PROPRIEDADE, T.RNTRC, T.NUMERO_CARTAO, "
        "T.NUMERO_CONTROLE, E.FONE fone, E.CELULAR, T.OPERADORA_CELULAR "
        "FROM MERIX_VEN.ENTIDADE E, MERIX_FIS.PAIS P, MERIX_RH.FUNCIONARIO F, MERIX_VEN.TRANSPORTADORA T "
        "WHERE P.ID_PAIS(+) = E.ID_PAIS AND F.ID_ENTIDADE(+) = E.ID_ENTIDADE AND T.ID_ENTIDADE(+) = E.ID_ENTIDADE "
        "AND T.RNTRC IS NOT NULL AND E.ID_ENTIDADE = :ID_ENTIDADE");
    // The column is upper-cased but the parameter is not, so the name given in Api has to be in
    // capitals to match.
    Q_VerificaAPI.SQL.Add(
        "SELECT ID_INTEGRACAO_API, NOME, URL FROM MERIX_MAT.INTEGRACAO_API WHERE UPPER(NOME) = :Api");
    // GravaLogIntegracao takes the resource id from this query for both operations, the status
    // query and the registration.
    Q_VerificaRecurso.SQL.Add(
        "SELECT ID_INTEGRACAO_RECURSO, STORED_PROCEDURE URL_WSDL, NOME_RECURSO FROM MERIX_MAT.INTEGRACAO_RECURSO "
        "WHERE UPPER(NOME_RECURSO) = 'FINDCARD' AND ID_INTEGRACAO_API = :id_integracao_api");
    Q_InsertLog.SQL.Add(
        "INSERT INTO MERIX_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, IDENTIFICADOR, "
        "CHAVE, SITUACAO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO, JSON_ENVIO) VALUES "
        "(MERIX_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, :ID_INTEGRACAO_RECURSO, :TIMESTAMP_LOG, :IDENTIFICADOR, :CHAVE, "
        ":SITUACAO, :JSON_RETORNO, :MENSAGEM_RETORNO, :RESOLVE_INTEGRACAO, :JSON_ENVIO)");
}

void TF_Entidade2_Transportadora::btnPesquisaBancoClick() {
    if (dbeBanco->isEnabled()) dbeBanco->setFocus(Qt::OtherFocusReason);
    const db::Value v = PesquisaGlobal(
        "SELECT /*PRG # 4371*/ Nome \"Nome\", Codigo_Banco \"Código\" FROM MERIX_FIN.Banco WHERE nome like :wordsearch ", 2,
        true);
    // A null result means that no bank was chosen, and the row is left untouched, not even put
    // into edit.
    if (v.isNull()) return;
    // The row must be in edit before the code is assigned, and dbeBancoExit, called below to fill
    // in the bank's name, returns at once when it is not.
    EditaTransportadora();
    F("CODIGO_BANCO").AsInteger(int(v.asFloat()));
    dbeBancoExit();
}

void TF_Entidade2_Transportadora::dbeBancoExit() {
    if (!Editando(QryTransportadora)) return;
    // Moves the text typed in the control into the field first; otherwise the lookup below could
    // use the previous code.
    dbeBanco->UpdateRecord();
    if (F("CODIGO_BANCO").IsNull()) return;
    F("DESCRICAO_BANCO").AsVariant(U_MERIX::BuscaCampo("MERIX_FIN.BANCO", "NOME", "CODIGO_BANCO", "", F("CODIGO_BANCO").AsVariant()));
}

void TF_Entidade2_Transportadora::PageControl3Change() {
    // Holder fields are locked first, so they stay locked when the row is not in edit and when the
    // holder is the entity itself.
    for (ui::TDBEdit* e : {EDTPortador_Nome, EDTPortador_RG, EDTPortador_CPF}) e->setEnabled(false);
    if (!Editando(QryTransportadora)) return;
    db::Dataset& e = F_Entidade2_Detalhe->qryEntidade;
    // Any type other than "J" counts as a person: name, RG and CPF are copied from the entity at
    // each tab change, replacing what the row held. For "J" the holder is someone else, so the
    // fields are opened for typing and nothing is copied.
    if (e.FieldByName("TIPO_ENTIDADE").AsString() != "J") {
        F("PORTADOR_NOME").AsVariant(e.FieldByName("NOME").AsVariant());
        F("PORTADOR_RG").AsVariant(e.FieldByName("NUMERO_RG").AsVariant());
        F("PORTADOR_CPF").AsString(digitos(e.FieldByName("CPF_CNPJ").AsString()));
    } else {
        for (ui::TDBEdit* c : {EDTPortador_Nome, EDTPortador_RG, EDTPortador_CPF}) c->setEnabled(true);
    }
}

// Finds the service's registration and then its card resource, showing a message and returning
// false at the first one missing. On success Q_VerificaRecurso stays open on its row, which
// GravaLogIntegracao reads, so this must succeed before a call is logged.
bool TF_Entidade2_Transportadora::VerificaIntegracao() {
    Q_VerificaAPI.Close();
    Q_VerificaAPI.ParamByName("Api").AsString("PAMCARD");
    Q_VerificaAPI.Open();
    if (Q_VerificaAPI.Eof()) {
        ui::Messages::ShowMessage(
            "ATENÇÃO! Não foi encontrado nenhum cadastro de API referente a PamCard para executar a consulta.");
        return false;
    }
    Q_VerificaRecurso.Close();
    // The second query depends on the first: it looks for the resource under the API id just
    // found.
    Q_VerificaRecurso.ParamByName("id_integracao_api").AsVariant(Q_VerificaAPI.FieldByName("ID_INTEGRACAO_API").AsVariant());
    Q_VerificaRecurso.Open();
    if (Q_VerificaRecurso.Eof()) {
        ui::Messages::ShowMessage(
            "ATENÇÃO! Não foi encontrado nenhum cadastro do recurso referente a consulta de cartão da PamCard.");
        return false;
    }
    return true;
}

std::vector<RFields> TF_Entidade2_Transportadora::CamposConsultaCartao() {
    // The card number comes from the row in the window, so a number not yet saved is the one
    // consulted.
    return {{fContratanteDocNum, CNPJ_Empresa}, {fCartaoNum, F("NUMERO_CARTAO").AsString()}};
}

// Builds the registration request from the current row of QueryIncluirCartao, which the caller
// must have opened and found not empty. The values are those stored in the database, not those
// being typed in the window.
std::vector<RFields> TF_Entidade2_Transportadora::CamposInclusaoCartao() {
    db::Query& q = QueryIncluirCartao;
    auto v = [&q](const char* c) { return q.FieldByName(c).AsString(); };
    const bool fisica = v("tipo_entidade") == "F";
    std::string rntrc = v("RNTRC");
    // Pads with zeros on the left to nine characters: "1234567" becomes "001234567". A longer
    // value goes unchanged, and an empty one becomes nine zeros.
    if (rntrc.size() < 9) rntrc = std::string(9 - rntrc.size(), '0') + rntrc;
    const auto [dddFone, numFone] = partesFone(v("fone"));
    // An entity without a mobile number sends its ordinary phone in the mobile fields too.
    const auto [dddCel, numCel] = partesFone(v("CELULAR").empty() ? v("fone") : v("CELULAR"));
    const std::string reside = dataTexto(q.FieldByName("RESIDE_DESDE"));
    // A person's document and name come from the entity, a company's from the holder fields of the
    // carrier row. RG and birth date are chosen by null instead: the entity's value if present,
    // otherwise the holder's. The residence date is cut from dd/mm/yyyy to mm/yyyy by taking seven
    // characters from position 3, and stays empty when there is no date.
    std::vector<RFields> r = {
        {fContratanteDocNum, CNPJ_Empresa},
        {fCartaoNum, sem(v("NUMERO_CARTAO"), ' ')},
        {fCartaoPortadorDocTipo, "2"},
        {fCartaoPortadorDocNum, fisica ? v("CPF_CNPJ") : v("CPF")},
        {fCartaoPortadorRg, q.FieldByName("RG").IsNull() ? v("PORTADOR_RG") : v("RG")},
        {fCartaoPortadorUfrg, v("UF_EMISSAO_RG")},
        {fCartaoPortadorRgEmissorId, "1"},
        {fCartaoPortadorRgEmissaoData, dataTexto(q.FieldByName("DATA_EMISSAO_RG"))},
        {fCartaoPortadorRntrc, rntrc},
        {fCartaoPortadorNome, fisica ? v("NOME") : v("portador_nome")},
        {fCartaoPortadorDataNasc, q.FieldByName("DATA_NASCIMENTO").IsNull() ? dataTexto(q.FieldByName("PORTADOR_DATA_NASCIMENTO"))
                                                                            : dataTexto(q.FieldByName("DATA_NASCIMENTO"))},
        {fCartaoPortadorNacionalidadeId, "1"},
        {fCartaoPortadorSexo, v("SEXO")},
        {fCartaoPortadorEndLogradouro, v("ENDERECO")},
        {fCartaoPortadorEndNum, digitos(v("NUMERO"))},
        {fCartaoPortadorEndCocomplemento, v("Complemento_Endereco") + ", número " + v("NUMERO")},
        {fCartaoPortadorEndBairro, v("BAIRRO")},
        {fCartaoPortadorEndCidade, v("CIDADE")},
        {fCartaoPortadorEndUf, v("UF")},
        {fCartaoPortadorEndPais, v("DESCRICAO")},
        {fCartaoPortadorEndCep, sem(v("CEP"), '-')},
        {fCartaoPortadorEndPropTipoId, v("TIPO_PROPRIEDADE")},
        {fCartaoPortadorEndResideDesde, reside.size() >= 10 ? reside.substr(3, 7) : std::string()},
        {fCartaoPortadorTelFoneDdd, dddFone},
        {fCartaoPortadorTelFoneNum, numFone},
        {fCartaoPortadorCelOperadoraId, v("OPERADORA_CELULAR")},
        {fCartaoPortadorCelDdd, dddCel},
        {fCartaoPortadorCelNumero, numCel},
    };
    // For a company the card holder above is a person, so the company's own name, document and
    // RNTRC are added as extra fields.
    if (!fisica) {
        r.push_back({fCartaoEmpresaNome, v("NOME")});
        r.push_back({fCartaoEmpresaCnpj, v("CPF_CNPJ")});
        r.push_back({fCartaoEmpresaRntrc, rntrc});
    }
    return r;
}

void TF_Entidade2_Transportadora::GravaLogIntegracao(TContext contexto, const std::vector<RFields>& pedido,
                                                     const TReturnPamCard& resposta) {
    // The answer may carry fewer items than expected, for instance on an error; a missing position
    // reads as empty text instead of going past the end.
    auto par = [&resposta](size_t i) { return i < resposta.return_.size() ? resposta.return_[i].valor : std::string(); };
    std::string envio;
    // The request is logged as one "title = value" entry per field, each ended by a carriage
    // return, in the order in which it was sent.
    for (const RFields& f : pedido) envio += TTComunicacaoPamCard::fieldsTitle(f.field) + " = " + f.value + "\r";
    const bool consulta = contexto == cFinCard;
    const double agora = Agora();
    // A status query is logged with the date alone, a registration with date and time: 45000.75 is
    // stored as 45000 for the first and as 45000.75 for the second.
    const double quando = consulta ? double(int64_t(agora)) : agora;
    Q_InsertLog.ParamByName("ID_INTEGRACAO_RECURSO").AsVariant(Q_VerificaRecurso.FieldByName("ID_INTEGRACAO_RECURSO").AsVariant());
    Q_InsertLog.ParamByName("TIMESTAMP_LOG").AsDateTime(db::DateTime{quando});
    Q_InsertLog.ParamByName("IDENTIFICADOR").AsString(TTComunicacaoPamCard::contextTitle(contexto));
    // The key is the contracting company's document, digits only.
    Q_InsertLog.ParamByName("CHAVE").AsString(digitos(CNPJ_Empresa));
    // The status query logs the text the service returned at position 6, the same one
    // SpeedButton2Click puts in STATUS; a registration logs a fixed text chosen by the result
    // code.
    Q_InsertLog.ParamByName("SITUACAO").AsString(consulta ? par(6)
                                                          : (resposta.codigoResultado == 0 ? "Inclusão OK" : "Erro de Inclusão"));
    Q_InsertLog.ParamByName("JSON_RETORNO").AsString(resposta.toString());
    Q_InsertLog.ParamByName("MENSAGEM_RETORNO").AsString(par(1));
    // Result code 0 writes 0, any other code writes 1.
    Q_InsertLog.ParamByName("RESOLVE_INTEGRACAO").AsInteger(resposta.codigoResultado == 0 ? 0 : 1);
    Q_InsertLog.ParamByName("JSON_ENVIO").AsString(envio);
    fw::EmTransacao(DataModule_Library->Database1, [this] { Q_InsertLog.ExecSQL(); });
}

// Consults the card and keeps the answer in the carrier row. The checks come before the call, so a
// missing card number or registration ends the click with nothing sent or logged.
void TF_Entidade2_Transportadora::SpeedButton2Click() {
    if (F("NUMERO_CARTAO").IsNull()) {
        ui::Messages::MessageBox("Não existe cartão cadastrado. Verifique.", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONWARNING);
        ui::Abort();
    }
    if (!VerificaIntegracao()) ui::Abort();
    const std::vector<RFields> pedido = CamposConsultaCartao();
    const std::unique_ptr<TReturnPamCard> r = TTComunicacaoPamCard::getPamCard(cFinCard, pedido);
    // Logged before the message and the post, so a carrier row refused by its checks does not
    // prevent the log of a call already made.
    GravaLogIntegracao(cFinCard, pedido, *r);
    auto par = [&r](size_t i) { return i < r->return_.size() ? r->return_[i].valor : std::string(); };
    ui::Messages::ShowMessage(par(1));
    EditaTransportadora();
    // STATUS joins the returned text and this workstation's time with " - "; if position 6 is
    // missing, the text before the dash is empty.
    F("STATUS").AsString(par(6) + " - " + db::formatDateTime("dd/mm/yyyy hh:nn:ss", Agora()));
    // Kept in the carrier row at once, through the carrier's own checks.
    QryTransportadora.Post();
    fw::EmTransacao(DataModule_Library->Database1, [this] { QryTransportadora.ApplyUpdates(); });
    // Reached only when the transaction did not raise, so the row's pending changes are not marked
    // as written after a failed write.
    QryTransportadora.CommitUpdates();
}

// Registers the card from the stored data, logs the call and shows the whole answer. Unlike the
// status query, it changes nothing in the carrier row.
void TF_Entidade2_Transportadora::SpeedButton3Click() {
    // Closed before the parameter is set, so that each click reads the current entity again
    // instead of reusing the rows of an earlier one.
    QueryIncluirCartao.Close();
    QueryIncluirCartao.ParamByName("ID_ENTIDADE").AsVariant(F_Entidade2_Detalhe->qryEntidade.FieldByName("ID_ENTIDADE").AsVariant());
    QueryIncluirCartao.Open();
    if (QueryIncluirCartao.Eof()) {
        ui::Messages::MessageBox("Verifique o RNTRC está preenchido na aba Conhecimento de Transporte.",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
        ui::Abort();
    }
    // Comes after the data check and before the call, because the log needs the resource row this
    // opens.
    if (!VerificaIntegracao()) ui::Abort();
    const std::vector<RFields> pedido = CamposInclusaoCartao();
    const std::unique_ptr<TReturnPamCard> r = TTComunicacaoPamCard::getPamCard(cInsertCardFreight, pedido);
    GravaLogIntegracao(cInsertCardFreight, pedido, *r);
    ui::Messages::ShowMessage(r->toString());
}
