// The client row: the defaults of a new row, the checks before it is posted and the save.
#include <cmath>
#include <optional>
#include <functional>
#include <utility>

#include "framework/PaginasSobDemanda.h"
#include "framework/Transacao.h"
#include "framework/U_CEP.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

// 08:00 as the day fraction the purchase-hour columns keep.
constexpr double kOitoHoras = 0.333333333333333;

// Null and empty text both count as not filled.
bool vazio(const db::Field& f) { return f.IsNull() || f.AsString().empty(); }

}  // namespace

// Expects the client row to be open for writing already. It copies the entity's identity and
// address, then sets the switches and terms a new client starts with; nothing is posted here, so
// the user can still change it all.
void TF_Entidade2_Cliente::NovoCliente() {
    db::Query& e = Entidade().qryEntidade;
    // The two short helpers keep the sides apart: f is a column of the client row being filled, de
    // reads a value of the entity it comes from.
    auto f = [this](const char* c) -> db::Field& { return qryCliente.FieldByName(c); };
    auto de = [&e](const char* c) { return e.FieldByName(c).AsVariant(); };
    f("ID_ENTIDADE").AsVariant(de("ID_ENTIDADE"));
    f("TIPO_PESSOA").AsVariant(de("TIPO_ENTIDADE"));
    f("RAZAO_SOCIAL").AsVariant(de("NOME"));
    f("NOME_FANTAZIA").AsVariant(de("FANTASIA"));
    f("CGC").AsVariant(de("CPF_CNPJ"));
    // The entity's tax number serves twice, as the client's own and as the starting value for
    // charging.
    f("CNPJ_COBRANCA").AsVariant(de("CPF_CNPJ"));
    f("INSCRICAO_ESTADUAL").AsVariant(de("RG_INSCRICAO"));
    // These columns have the same name on both sides, so one name is enough to copy them.
    for (const char* c : {"ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "CAIXA_POSTAL", "FONE", "FAX", "E_MAIL",
                          "CONTATO"})
        f(c).AsVariant(de(c));
    // The charging address starts as a copy of the main one, each pair giving the target column
    // first and its source second. Later saves do not refresh it, so a different charging address
    // typed by the user is kept.
    const std::pair<const char*, const char*> cobranca[] = {
        {"ENDERECO_COBRANCA", "ENDERECO"}, {"NUMERO_COBRANCA", "NUMERO"}, {"BAIRRO_COBRANCA", "BAIRRO"},
        {"CIDADE_COBRANCA", "CIDADE"},     {"CEP_COBRANCA", "CEP"},       {"CAIXA_POSTAL_COBRANCA", "CAIXA_POSTAL"},
        {"FONE_COBRANCA", "FONE"},         {"FAX_COBRANCA", "FAX"},       {"E_MAIL_COBRANCA", "E_MAIL"}};
    for (const auto& [para, origem] : cobranca) f(para).AsVariant(de(origem));
    f("ESPECIE_PAGAMENTO").AsString("CO");
    f("TIPO_TROCA").AsString("CH");
    f("ORIGEM").AsString("C");
    for (const char* c : {"BLOQUEIO_AUTOMATICO", "UTILIZA_PARAMETRO_EXPORTACAO", "STATUS_COMPRA", "FORMA_ANALISE_CREDITO"})
        f(c).AsInteger(1);
    // The switches are written as 0 rather than left null, so the new row holds a definite "off"
    // for them.
    for (const char* c :
         {"QUEBRA_NOTA_LINHA", "INCLUIR_TAXA_ADICIONAL", "PERMITIR_DESCONTO_ESPECIAL", "REGIME_RICMS_DECRETO_49113",
          "INCLUIR_TELEMARKETING", "BENEFICIO_PIS_COFINS", "OBS_PIS_COFINS_BENEFICIO", "ISENTA_PEPS", "CONSUMIDOR_FINAL",
          "ISENTO_SUBSTITUICAO_TRIBUTARIA", "ORGAO_PUBLICO", "EXPORTAR_MODULO_PDV", "BANDEJADO",
          "EXIGE_INF_PEDIDO_COMPRA_XML", "PERMITE_EXPEDIR_PROD_VENCIDO", "COBRAR_FRETE_VENDA",
          "UTILIZA_DIAS_FIXOS_VENCIMENTO", "CALCULA_ICMSST_ANTECIPADO", "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
          "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", "MOTIVO_ICMSST_ANTECIPADO", "IMPRIMIR_PESO_PADRAO_DANFE"})
        f(c).AsInteger(0);
    // Monday to Saturday start at eight o'clock: 8 / 24 = 0.3333 of a day.
    for (const char* c : {"COMPRA_SEG_HORARIO", "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO", "COMPRA_QUI_HORARIO",
                          "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO"})
        f(c).AsFloat(kOitoHoras);
    // The export switch was set to 0 above, so the discount edit is locked to match. On a row
    // being inserted this changes no value, because the discount is zeroed only in the edit state;
    // if the page is not built yet, it takes the state from the row later.
    habilitaDesabilitaECF(false);
    // Under this calculation method the split by items starts switched on, which makes the item
    // total subject to the configured maximum when the row is checked.
    f("QUEBRA_NOTA_ITENS").AsInteger(U_MERIX::BuscaConfig("CALCULO_FATURAMENTO").asString() == "METODO_C" ? 1 : 0);
    // A rate already present wins. Otherwise the current company's rate is taken, or 0 when the
    // company has no parameter row.
    if (f("PERCENTUAL_MORA_DIARIA").AsFloat() == 0) {
        db::Query q("Data_Base");
        q.SQL.Add("Select /*PRG#4358*/ p.id_parametro, p.codigo_empresa, p.percentual_mora_diaria ");
        q.SQL.Add("  from merix_fin.parametros p  ");
        q.SQL.Add(" Where codigo_empresa = :codigo_empresa ");
        q.ParamByName("codigo_empresa").AsInteger(U_MERIX::EmpresaAtual());
        q.Open();
        f("PERCENTUAL_MORA_DIARIA").AsFloat(q.Eof() ? 0 : q.FieldByName("percentual_mora_diaria").AsFloat());
    }
}

void TF_Entidade2_Cliente::B_GravaClick() {
    db::Query& cfg = Entidade().Q_ConfigMerix;
    const bool servico = cfg.Active() && cfg.FieldByName("UTILIZA_WEBSERVICE_CEP").AsFloat() == 1;
    if (servico) {
        // Clicking the button may not take the focus out of the edit, so the typed code is pushed
        // into the field before it is checked.
        if (dbeCEP) dbeCEP->UpdateRecord();  // the page not made yet holds no typing
        // An empty code fails here without a message, and moving to the charging page shows the
        // user what is missing. An unknown code has already been reported by ValidaCEPCliente.
        if (!ValidaCEPCliente(qryCliente.FieldByName("CEP_COBRANCA").AsString())) {
            PageControl1->setCurrentWidget(tsEnderecoCobranca);
            naAba(tsEnderecoCobranca, dbeCEP)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // A false result, or an exception from a refused post, skips the line below and so keeps the
    // window open for correction.
    if (!GravaCliente()) return;
    setModalResult(ui::mrOk);
}

// Tells whether a postal code can be accepted. Clients of type "E" pass without a lookup, even
// with an empty code; for the others an empty code fails silently and an unknown one fails with a
// message.
bool TF_Entidade2_Cliente::ValidaCEPCliente(const std::string& cep) {
    if (qryCliente.FieldByName("TIPO_PESSOA").AsString() == "E") return true;
    if (cep.empty()) return false;
    // The query is shared and may still be open from an earlier check, so it is closed before the
    // new code is bound.
    qryCEP.Close();
    qryCEP.ParamByName("CEP").AsString(cep);
    qryCEP.Open();
    const bool existe = !qryCEP.Eof();
    // The result is kept in a variable so that the query is closed before the message box holds
    // the screen.
    qryCEP.Close();
    if (existe) return true;
    std::string texto = "O CEP %s não está cadastrado.";
    // The two characters of the placeholder are replaced by the code, so 00000-000 reads "O CEP
    // 00000-000 não está cadastrado."
    texto.replace(texto.find("%s"), 2, cep);
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
    return false;
}

bool TF_Entidade2_Cliente::ValidaCNPJMatriz() {
    const db::Field& matriz = qryCliente.FieldByName("CGC_MATRIZ");
    // A head office is checked only for clients of type "J" that name one; leaving it empty is
    // allowed.
    if (qryCliente.FieldByName("TIPO_PESSOA").AsString() != "J" || vazio(matriz)) return true;
    db::Query q("Data_Base");
    q.SQL.Add("select /*PRG#4370*/ merix_mat.cnpj(:cnpj) \"valido\" from dual");
    q.ParamByName("cnpj").AsString(matriz.AsString());
    q.Open();
    // Only an "N" from the database function means invalid. The number made up entirely of nines
    // is refused here whatever the function says.
    if (q.Fields(0).AsString() != "N" && matriz.AsString() != "99.999.999/9999-99") return true;
    ui::Messages::MessageBox("CNPJ Matriz inválido! ", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
    return false;
}

// Stores the client and, when its limit was changed, the credit request that goes with it. It
// returns false when a check made before posting refuses, and throws when posting fails, so
// callers must be ready for both. The order matters: pending edits are taken in, the entity's data
// is copied over the row, the postal code is checked, and only then does the transaction start.
bool TF_Entidade2_Cliente::GravaCliente() {
    TF_Entidade2_Detalhe& d = Entidade();
    inserindoNovo = false;
    // Comes before any field is read, so that the checks below see what pending exit handling
    // writes to the row.
    ExecutaOnExit();
    // Every save of the client checks the head office, not "Grava" alone: the close question and
    // the lists that store the client first would otherwise write a CNPJ "Grava" refuses.
    if (Editando() && !ValidaCNPJMatriz()) return false;
    // A limit typed for the client is asked for by whichever save stores it (the close question
    // and the lists that store the client first too); one already asked for is not asked again.
    SolicitouAlteracaoCredito = LimiteCreditoAlterado();
    // A new row refused by the database stays a pending insert in edit: it is still new.
    if (qryCliente.State() == db::dsInsert || qryCliente.updateStatus() == db::UpdateStatus::usInserted) {
        // The client has no numbering of its own: it takes the entity's code, which must therefore
        // exist by now.
        qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant(d.qryEntidade.FieldByName("CODIGO_ENTIDADE").AsVariant());
        // Remembered in a flag because, once the updates are committed, the row no longer shows
        // that it was new.
        inserindoNovo = true;
    }
    TEntidade e;
    d.PegaDadosEntidade(e);
    // A save started while the row was only being viewed still has to write the entity's data into
    // it.
    if (!Editando()) qryCliente.Edit();
    auto f = [this](const char* c) -> db::Field& { return qryCliente.FieldByName(c); };
    f("ID_ENTIDADE").AsFloat(double(e.ID));
    f("TIPO_PESSOA").AsString(e.TipoPessoa);
    f("UF").AsString(e.UF);
    f("CEP").AsString(e.CEP);
    f("CIDADE").AsString(e.Cidade);
    f("FONE").AsString(e.Fone);
    f("INSCRICAO_ESTADUAL").AsString(e.IE);
    f("NOME_FANTAZIA").AsString(e.Fantasia);
    f("RAZAO_SOCIAL").AsString(e.Nome);
    f("ENDERECO").AsString(e.Endereco);
    f("NUMERO").AsString(e.Numero);
    if (!ConfereCEPCobranca()) return false;
    // Cleared before each attempt; otherwise a failure raised by the database would send the user
    // to the page of an earlier refusal.
    abaRecusa_ = nullptr;
    focoRecusa_ = nullptr;
    try {
        // Posting runs the checks; the row and the relationship row are written in one short
        // transaction, which also settles one the entity window left open.
        // A changed limit's request goes with the client: a refused request stores no client.
        fw::EmTransacao(
            qryCliente.database(),
            [this] {
                qryCliente.ApplyUpdates();
                // Runs after the row is written and in the same transaction, so a failure here
                // also undoes the client.
                if (SolicitouAlteracaoCredito) InsereLimiteCredito(qryCliente);
            },
            fw::TransacaoAberta::Encerrada);
    } catch (...) {
        // A failed post can leave the row in browse state; putting it back in edit lets the user
        // correct it and try again.
        if (qryCliente.Active() && qryCliente.State() == db::dsBrowse && !qryCliente.IsEmpty()) qryCliente.Edit();
        // The page is switched before the focus test, because a control on a tab that is not in
        // front is not visible and would be passed over.
        if (abaRecusa_) PageControl1->setCurrentWidget(abaRecusa_);
        if (focoRecusa_ && focoRecusa_->isEnabled() && focoRecusa_->isVisible())
            focoRecusa_->setFocus(Qt::OtherFocusReason);
        // Passing the exception on stops the caller too: B_GravaClick does not reach the line that
        // closes the window.
        throw;
    }
    // The pending changes are dropped only after the transaction has succeeded. Done earlier, a
    // failed save would lose the mark of a new row that the next attempt relies on.
    qryCliente.CommitUpdates();
    if (SolicitouAlteracaoCredito) {
        // Requested once: saving again asks for nothing more.
        SolicitouAlteracaoCredito = false;
        // The stored limit becomes the new starting point for both remembered values, the field's
        // and the edit's text.
        valorCreditoMostrado_ = qryCliente.FieldByName("LIMITE_CREDITO_AJUSTADO").AsVariant();
        GuardaValorCredito = DBE_LimiteCliente->text().toStdString();
    }
    // The consultation is made for new clients of type "J" only, and after the commit, so it
    // refers to a client that is already stored.
    if (inserindoNovo && e.TipoPessoa == "J")
        d.ConsultarDadosSefaz(e.CGC, e.UF, U_MERIX::EmpresaAtual(), qryCliente.FieldByName("CODIGO_CLIENTE").AsFloat(),
                              TF_Entidade2_Detalhe::Consulta);
    inserindoNovo = false;

    return true;
}

// The charging postal code must be known before the client is written: a refused code keeps the
// window open with nothing stored.
bool TF_Entidade2_Cliente::ConfereCEPCobranca() {
    TF_Entidade2_Detalhe& d = Entidade();
    db::Query& cfg = d.Q_ConfigMerix;
    const std::string cep = qryCliente.FieldByName("CEP_COBRANCA").AsString();
    // Without the service the code is looked up in the database tables, and one matching row is
    // enough. The third choice of legal form, index 2, is accepted before any query.
    if (!cfg.Active() || cfg.FieldByName("UTILIZA_WEBSERVICE_CEP").AsFloat() != 1) {
        if (d.dbrgFormaJuridica->ItemIndex() == 2) return true;
        db::Query q("Data_Base");
        q.SQL.Add("SELECT /*PRG#4358*/ C.DESCRICAO  FROM MERIX_FIN.CIDADE C, MERIX_FIN.CEP CEP ");
        q.SQL.Add(" WHERE C.CODIGO = CEP.CODIGO_CIDADE ");
        q.SQL.Add("   AND CEP.CEP = :CEP ");
        q.ParamByName("CEP").AsString(cep);
        q.Open();
        if (!q.Eof()) return true;
        ui::Messages::MessageBox("CEP não encontrado!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    // With the service configured but its object not created, nothing can be asked: clients of
    // type "E" pass and the others are refused without a message.
    if (!F_CEP) return qryCliente.FieldByName("TIPO_PESSOA").AsString() == "E";
    // Zero is the answer for a code that was found. A client of type "E" passes with any other
    // answer, so the code does not stop it.
    if (F_CEP->Consulta(cep) == 0) return true;
    if (qryCliente.FieldByName("TIPO_PESSOA").AsString() == "E") return true;
    ui::Messages::MessageBox("CEP não encontrado!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
    return false;
}

// Builds the page, then returns the control. The pointer is taken by reference on purpose: the
// member is filled while the page is built, and a parameter taken by value would have copied it
// before that and returned the old pointer.
template <class T>
T* TF_Entidade2_Cliente::naAba(ui::TTabSheet* aba, T* const& controle) {
    Paginas->Garante(aba);
    return controle;
}

// Runs the rules in list order, and the first refusal ends the save. The rules do more than check:
// several turn a code the user typed into the internal key stored beside it, so skipping one can
// leave an old key in the row.
void TF_Entidade2_Cliente::ValidaAntesDeGravar() {
    auto f = [this](const char* c) -> db::Field& { return qryCliente.FieldByName(c); };
    // Shows the message, notes which page and control are at fault and aborts. The exception
    // travels up to GravaCliente, which uses both notes to take the user there. Nothing after a
    // call to it runs, so the rules need no return behind it.
    auto recusa = [this](const std::string& texto, unsigned icone, QWidget* aba = nullptr, QWidget* foco = nullptr) {
        ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | icone);
        abaRecusa_ = aba;
        focoRecusa_ = foco;
        ui::Abort();
    };
    auto um = [](const db::Value& v) { return !v.isNull() && v.asString() == "1"; };
    // Returns the first column of the first row. An empty optional means that no row was found,
    // which keeps that case apart from a row whose column is null.
    auto valorDe = [](const std::string& sql, const char* param, const db::Value& v) {
        db::Query q("Data_Base");
        q.SQL.Add(sql);
        q.ParamByName(param).AsVariant(v);
        q.Open();
        return q.Eof() ? std::optional<db::Value>() : std::optional<db::Value>(q.Fields(0).AsVariant());
    };
    // A closed or empty parameter query gives 0, so the rules that wait for a 1 are simply off.
    auto parametroVenda = [this](const char* c) {
        return Q_ParametrosVenda.Active() && !Q_ParametrosVenda.Eof() ? Q_ParametrosVenda.FieldByName(c).AsFloat() : 0.0;
    };
    // The order is part of the rules: the registration type is resolved before it is demanded, and
    // the situation is demanded before its key is looked up. The rules capture by reference, so
    // the list must not outlive this call.
    const std::vector<std::pair<const char*, std::function<void()>>> regras = {
        {"região de venda",
         [&] {
             // Read from the edit and not from the row; a region of "0" counts as missing, the
             // same as an empty one.
             const std::string regiao = dbeRegiaoVenda->text().trimmed().toStdString();
             if (U_MERIX::BuscaConfig("Calculo_Faturamento").asString() == "METODO_C" && (regiao.empty() || regiao == "0"))
                 recusa("É necessário incluir a região de venda", ui::MB_ICONWARNING, tsDadosPessoais, dbeRegiaoVenda);
         }},
        {"tipo de cliente",
         [&] {
             // Without a type, or with type 0, there is nothing to resolve and the rule passes.
             if (f("CODIGO_TIPO_CLIENTE").IsNull() || f("CODIGO_TIPO_CLIENTE").AsFloat() == 0) return;
             auto v = valorDe("select /*PRG#4358*/ sequencial_tipo_cliente from merix_fin.tipo_cliente \n"
                              " where codigo_tipo_cliente = :codigo_tipo_cliente",
                              "codigo_tipo_cliente", f("CODIGO_TIPO_CLIENTE").AsVariant());
             // A type the commercial page could not find is not stored.
             if (!v)
                 recusa("Tipo Cliente não Cadastrado!", ui::MB_ICONWARNING, TabInfoComerciais,
                        naAba(TabInfoComerciais, edtTipoCliente));
             f("SEQUENCIAL_TIPO_CLIENTE").AsVariant(*v);
         }},
        {"itens por nota",
         [&] {
             const double total = f("TOTAL_ITENS_QUEBRA").AsFloat();
             if (f("QUEBRA_NOTA_ITENS").AsFloat() == 1) {
                 // No configured maximum means no limit. With a maximum of 50, a total of 60 is
                 // set to 0 and refused, while 50 itself passes.
                 const db::Value maximo = U_MERIX::BuscaConfig("Total_Itens_Nota");
                 if (!maximo.isNull() && total > maximo.asFloat()) {
                     f("TOTAL_ITENS_QUEBRA").AsInteger(0);
                     recusa("O total de itens para quebra da Nota Fiscal não pode ultrapassar " + maximo.asString() + "!",
                            ui::MB_ICONWARNING);
                 }
             } else if (total > 0) {
                 // With the split switched off a leftover total has no use and is reset without a
                 // message.
                 f("TOTAL_ITENS_QUEBRA").AsInteger(0);
             }
         }},
        {"situação",
         [&] {
             if (f("CODIGO_SITUACAO").IsNull())
                 recusa("Atenção! Informe o campo Situação na aba Dados Pessoais.", ui::MB_ICONERROR, tsDadosPessoais,
                        DBESITUACAO);
         }},
        {"chave da situação",
         [&] {
             auto v = valorDe("SELECT /*PRG#4358*/ SEQUENCIAL_SITUACAO_CLIENTE \nFROM MERIX_FIN.SITUACAO_CLIENTE \n"
                              "WHERE CODIGO_SITUACAO = :CODIGO_SITUACAO ",
                              "CODIGO_SITUACAO", f("CODIGO_SITUACAO").AsVariant());
             // The situation's code is known to be filled by now, as the rule before refuses a
             // null. A code not found in the table empties the key instead of keeping the one of
             // the former situation.
             f("SEQUENCIAL_SITUACAO_CLIENTE").AsVariant(v ? *v : db::Value());
         }},
        {"cidades",
         [&] {
             // One statement serves both addresses. A postal code that matches no city empties the
             // city key and does not stop the save.
             const std::string sql =
                 "Select /*PRG#4358*/ C.ID_Cidade \n  from merix_fin.cep, merix_fin.cidade c \n"
                 " where cep.codigo_cidade = c.id_cidade \n   and cep.cep = :cep ";
             auto cidade = valorDe(sql, "cep", f("CEP").AsVariant());
             f("CODIGO_CIDADE").AsVariant(cidade ? *cidade : db::Value());
             auto cobranca = valorDe(sql, "cep", f("CEP_COBRANCA").AsVariant());
             f("CODIGO_CIDADE_COBRANCA").AsVariant(cobranca ? *cobranca : db::Value());
         }},
        {"tipo de cadastro",
         [&] {
             const std::string texto = DBEdit20->text().trimmed().toStdString();
             if (texto.empty()) {
                 // An emptied edit removes the type; whether that is allowed is left to the
                 // mandatory rule that follows.
                 f("ID_TIPO_CADASTRO").Clear();
                 return;
             }
             const db::Value id =
                 U_MERIX::BuscaCampo("MERIX_FIN.TIPO_CADASTRO", "ID_TIPO_CADASTRO", "CODIGO", "", db::Value(texto));
             if (id.isNull()) recusa("Tipo Cadastro não encontrado!", 0, tsDadosPessoais, DBEdit20);
             // The permission is needed to change the type, not to save a client that keeps it.
             if (id == f("ID_TIPO_CADASTRO").AsVariant()) return;
             db::Query q("Data_Base");
             q.SQL.Add(" Select /*PRG#4358*/ T.codigo ");
             q.SQL.Add("   From Merix_Fin.tipo_cadastro_usuario U ");
             q.SQL.Add("      , Merix_fin.Tipo_Cadastro T");
             q.SQL.Add("  WHERE T.id_tipo_cadastro = U.id_tipo_cadastro ");
             q.SQL.Add("    AND T.codigo =  :Codigo ");
             q.SQL.Add("    AND U.usuario = :usuario ");
             q.ParamByName("Codigo").AsString(texto);
             q.ParamByName("usuario").AsString(U_MERIX::UsuarioAtual());
             q.Open();
             // Both a missing row and a code that differs from the typed text count as no
             // permission.
             if (q.Eof() || q.Fields(0).AsString() != texto) {
                 ui::Messages::MessageBox("Você não possui Permissão para Alterar o Tipo Cadastro!",
                                          ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
                 // The stored type stays, and the edit shows it again.
                 f("CODIGO_TIPO_CADASTRO").AsVariant(f("CODIGO_TIPO_CADASTRO").OldValue());
                 // This is a warning and not a refusal: the code and description go back to their
                 // old values, the key was not touched yet, and the save goes on with the former
                 // type.
                 f("DESCRICAO_TIPO_CADASTRO").AsVariant(f("DESCRICAO_TIPO_CADASTRO").OldValue());
                 return;
             }
             f("ID_TIPO_CADASTRO").AsVariant(id);
         }},
        {"tipo de cadastro obrigatório",
         [&] {
             // Placed after the rule above because that one may have just filled or cleared the
             // key tested here.
             if (U_MERIX::BuscaConfig("APROVACAO_LIMITE_CREDITO").asString() == "1" && f("ID_TIPO_CADASTRO").IsNull())
                 recusa("Preencher o campo Tipo Cadastro !", ui::MB_ICONWARNING, tsDadosPessoais, DBEdit20);
         }},
        {"setor de entrega",
         [&] {
             if (f("CODIGO_SETOR_ENTREGA").IsNull() || f("CODIGO_SETOR_ENTREGA").AsFloat() == 0) return;
             if (auto v = valorDe("select /*PRG#4358*/ id_setor_entrega from merix_ven.setor_entrega \n"
                                  " where codigo_setor_entrega = :codigo_setor_entrega",
                                  "codigo_setor_entrega", f("CODIGO_SETOR_ENTREGA").AsVariant()))
                 f("ID_SETOR_ENTREGA").AsVariant(*v);
         }},
        {"conta contábil",
         [&] {
             // Without an account its internal key goes too, so the row does not point at an
             // account the user removed.
             if (f("CONTA").IsNull()) {
                 f("CODIGO_CONTA_CONTABIL").Clear();
                 return;
             }
             db::Query q("Data_Base");
             q.SQL.Add(
                 "select /*PRG#4358*/ codigo_conta_contabil, ativa, merix_fis.pkg_conta_contabil.possui_filhos("
                 "codigo_conta_contabil) possui_filhos from MERIX_FIS.CONTA_CONTABIL ");
             q.SQL.Add(" where Conta = :Conta");
             q.ParamByName("Conta").AsVariant(f("CONTA").AsVariant());
             q.Open();
             // The missing row is tested first, since the two columns read below need one. The
             // account must then be active and have no accounts beneath it.
             if (q.Eof()) recusa("Conta Contábil não cadastrada!", ui::MB_ICONERROR, TbsContabilidade, naAba(TbsContabilidade, DBEdit2));
             if (q.FieldByName("ativa").AsFloat() == 0)
                 recusa("Conta Contábil informada está desativada!", ui::MB_ICONERROR, TbsContabilidade, naAba(TbsContabilidade, DBEdit2));
             if (q.FieldByName("possui_filhos").AsFloat() > 0)
                 recusa("A conta contábil não é do último nível !", ui::MB_ICONERROR, TbsContabilidade);
             f("CODIGO_CONTA_CONTABIL").AsVariant(q.FieldByName("codigo_conta_contabil").AsVariant());
         }},
        {"tabela de preço",
         [&] {
             // The company is bound, not written into the statement.
             db::Query q("Data_Base");
             q.SQL.Add("SELECT SEQUENCIAL_TABELA_PRECO FROM MERIX_VEN.Tabela_Preco WHERE Numero_Tabela = :NUMERO "
                       "AND CODIGO_EMPRESA = :EMPRESA");
             q.ParamByName("NUMERO").AsString(f("NUMERO_TABELA").AsString());
             q.ParamByName("EMPRESA").AsInteger(U_MERIX::EmpresaAtual());
             q.Open();
             // The table number is searched within the current company. A number with no match
             // empties the key and raises no refusal.
             f("SEQUENCIAL_TABELA_PRECO").AsVariant(q.Eof() ? db::Value() : q.Fields(0).AsVariant());
         }},
        {"exportação ao ponto de venda",
         [&] {
             // Switching the export off once the point of sale took the client in is refused
             // (the warning is the point-of-sale page's).
             if (qryCliente.State() == db::dsEdit && f("EXPORTAR_MODULO_PDV").OldValue().asFloat() == 1 &&
                 f("EXPORTAR_MODULO_PDV").AsFloat() == 0 && IntegradoNoPDV())
                 ui::Abort();
         }},
        {"tipo de atendimento",
         [&] {
             if (parametroVenda("obrig_inf_adic_pre_cadastro") != 1) return;
             std::string mensagem;
             // The check fills the message itself, so the text shown depends on what it found
             // missing.
             if (!ConfereInfoComerciais(mensagem)) recusa(mensagem, ui::MB_ICONWARNING, TabInfoComerciais);
         }},
        {"frete cobrado",
         [&] {
             if (f("COBRAR_FRETE_VENDA").AsFloat() != 1) return;
             const double m = f("CODIGO_MODALIDADE_FRETE").AsFloat();
             // Charging freight goes with modality 0 or 3; a 1 or a 2, for example, is refused.
             if (m != 0 && m != 3)
                 recusa("Atenção! Só é permitido cobrar frete para as modalidades 0 e 3.", ui::MB_ICONWARNING, tsPreferencias);
         }},
        {"horário de recebimento",
         [&] {
             // The text is trimmed first, so a receiving time made of blanks counts as not
             // informed.
             if (parametroVenda("obriga_inf_horario_recebimento") == 1 &&
                 QString::fromStdString(f("HORARIO_RECEBIMENTO").AsString()).trimmed().isEmpty())
                 recusa("Atenção! Informe o campo Horário Recebimento na aba Preferências.", ui::MB_ICONERROR,
                        tsPreferencias, naAba(tsPreferencias, cxDBCB_HorarioRecebimento));
         }},
        {"layout da expedição",
         [&] {
             // A layout key of 0 counts as none, the same as a null.
             if (f("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL").AsFloat() == 1 &&
                 (f("ID_LAYOUT_ARQUIVO_EXP_REC").IsNull() || f("ID_LAYOUT_ARQUIVO_EXP_REC").AsFloat() == 0))
                 recusa("Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é necessário "
                        "informar o Layout! Por favor, verifique os campos na aba Preferências!",
                        ui::MB_ICONINFORMATION, tsPreferencias);
         }},
        {"dias fixos de vencimento",
         [&] {
             // With fixed days switched off, all three columns are emptied, so no old choice stays
             // behind in the row.
             if (f("UTILIZA_DIAS_FIXOS_VENCIMENTO").AsFloat() != 1) {
                 for (const char* c : {"DIAS_VENCIMENTO_PERMITIDOS", "TIPO_DIAS_PERMITIDOS", "DIAS_SEMANA_PERMITIDOS"})
                     f(c).Clear();
                 return;
             }
             auto branco = [&](const char* c) { return QString::fromStdString(f(c).AsString()).trimmed().isEmpty(); };
             // "M" means days of the month and anything else means days of the week. The list in
             // use must be filled and the other one is cleared, so a stored row holds one kind of
             // day at most.
             if (f("TIPO_DIAS_PERMITIDOS").AsString() == "M") {
                 if (branco("DIAS_VENCIMENTO_PERMITIDOS"))
                     recusa("É Necessário informar os dias de vencimento!", ui::MB_ICONINFORMATION, tsPreferencias);
                 // The edit filters typed keys only: a pasted list is checked here.
                 if (!DiasDoMesValidos(f("DIAS_VENCIMENTO_PERMITIDOS").AsString()))
                     recusa("Dias de vencimento inválidos! Informe valores entre 1 e 31, separados por vírgula.",
                            ui::MB_ICONINFORMATION, tsPreferencias,
                            naAba(tsPreferencias, edtDiasPermitidos));
                 f("DIAS_SEMANA_PERMITIDOS").Clear();
             } else {
                 if (branco("DIAS_SEMANA_PERMITIDOS"))
                     recusa("É Necessário informar os dias da semana para o vencimento!", ui::MB_ICONINFORMATION,
                            tsPreferencias);
                 f("DIAS_VENCIMENTO_PERMITIDOS").Clear();
             }
         }},
    };
    (void)um;
    for (const auto& [nome, regra] : regras) {
        (void)nome;
        // A refusal leaves the loop by exception and later rules do not run. Fields changed by the
        // earlier ones keep their new values in the row, and the next save works them out again.
        regra();
    }
}
