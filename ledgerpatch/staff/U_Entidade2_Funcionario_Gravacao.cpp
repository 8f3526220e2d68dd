// The employee record from its insert to the database: a new record's values, the checks of the
// fields as they are left, the save rules in their order, and the one transaction that writes the
// record with its registration number and the entity's employee-kind row.
#include <QString>

#include "framework/Rotinas.h"
#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/Comum.h"
#include "ledgerpatch/staff/Direitos.h"
#include "ledgerpatch/staff/RegistroFuncionario.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"

namespace {

using staff::Editando;
using staff::Recusa;
using staff::Valor;
using staff::Vazio;

}  // namespace

// --- a new record

void TF_Entidade2_Funcionario::NovoFuncionario(db::Dataset& ds) {
    // The entity window's record supplies the id, address, birth date and RG of the new employee,
    // so that window must exist and stand on the right entity before an insert starts.
    db::Dataset& e = F_Entidade2_Detalhe->qryEntidade;
    setCaption(QString::fromStdString("Funcionário: " + e.FieldByName("CODIGO_ENTIDADE").AsString() + " - " +
                                      e.FieldByName("NOME").AsString()));
    // Chooses the kind of value by the first character: an empty text clears the field, a digit
    // makes a number, anything else is stored as text. So "30" becomes 30 and "PR" stays text. The
    // pointer is read at once, so it must not be null.
    auto poe = [&ds](const char* c, const char* v) {
        db::Field& f = ds.FieldByName(c);
        if (*v == 0)
            f.Clear();
        else if (*v >= '0' && *v <= '9')
            f.AsFloat(std::stod(v));
        else
            f.AsString(v);
    };
    // ChecaDireitosAlterados compares a new record with the same d.novo values, so an insert whose
    // rights were left untouched counts as no change.
    for (const staff::Direito& d : staff::Direitos()) poe(d.coluna, d.novo);
    ds.FieldByName("ID_ENTIDADE").AsVariant(e.FieldByName("ID_ENTIDADE").AsVariant());
    // TIPO_DEFICIENCIA is cleared by its empty text, in keeping with DEFICIENTE_FISICO at 0. The
    // 30 first days lead CalculaExperiencia to 60 more when no extension is given.
    const std::pair<const char*, const char*> valores[] = {
        {"SITUACAO", "A"}, {"TIPO", "PR"}, {"SEXO", "F"}, {"CASADO_BRASILEIRO", "0"}, {"DEFICIENTE_FISICO", "0"},
        {"APRENDIZ", "0"}, {"CONTRIBUICAO_SINDICAL_ADMISSAO", "0"}, {"ESTAGIARIO", "0"}, {"TIPO_DEFICIENCIA", ""},
        {"DIAS_PRIMEIRO_PERIODO", "30"}, {"PERIODICIDADE_EXAME", "6"}, {"TIPO_CONTA", "S"},
        {"POSSUI_ADICIONAL_PERICULOSIDAD", "0"}, {"POSSUI_ADICIONAL_INSALUBRIDADE", "0"},
        {"PERCENTUAL_INSALUBRIDADE", "0"}, {"CONTRIBUI_PREVIDENCIA", "0"}, {"CONTRIBUI_MENSALIDADE", "0"},
        {"UTILIZA_VALE_TRANSPORTE", "0"}, {"UTILIZA_VALE_REFEICAO", "0"}, {"RECEBE_CESTA_BASICA", "0"},
        {"CARTAO_PONTO_AUTOMATICO", "0"}, {"RECEBE_GRATIFICACAO_FUNCAO", "0"}, {"CONTRIBUI_CONFEDERATIVA", "1"},
        {"CONTRIBUI_SINDICAL", "1"}, {"RECEBE_ADIANTAMENTO_SALARIAL", "1"}, {"RECEBE_HORA_EXTRA", "1"}};
    for (auto [c, v] : valores) poe(c, v);
    // These columns have the same name in both datasets, so one list serves; the birth date and
    // the RG have different names and are copied singly.
    for (const char* c : {"CEP", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "E_MAIL", "FONE"})
        ds.FieldByName(c).AsVariant(e.FieldByName(c).AsVariant());
    ds.FieldByName("NASCIMENTO_ENTIDADE").AsVariant(e.FieldByName("DATA_NASCIMENTO").AsVariant());
    ds.FieldByName("RG_INSCRICAO").AsVariant(e.FieldByName("NUMERO_RG").AsVariant());
    // The employee code first: mode 'E' gives the record its own code as registration number.
    ds.FieldByName("CODIGO_FUNCIONARIO").AsVariant(staff::CodigoNovoFuncionario(e.FieldByName("ID_ENTIDADE").AsVariant()));
    // Mode "E" repeats the employee code, "R" takes the highest number of the whole table plus
    // one, and any other value draws from a sequence. In mode "R" the number is provisional, as
    // dbeEmpresaExit replaces it with the next one of the chosen company. NVL gives 1 when the
    // table is empty.
    const std::string modo = Config("CODIGO_RE_FUNCIONARIO");
    if (modo == "E")
        ds.FieldByName("CODIGO_RE").AsVariant(ds.FieldByName("CODIGO_FUNCIONARIO").AsVariant());
    else if (modo == "R")
        ds.FieldByName("CODIGO_RE").AsVariant(Valor("SELECT NVL(MAX(CODIGO_RE) + 1, 1) FROM MERIX_RH.FUNCIONARIO", {}));
    else
        ds.FieldByName("CODIGO_RE").AsFloat(U_MERIX::ProximoSequencial("MERIX_RH.SQ_CODIGO_RE"));
}

// --- fields as they are left

void TF_Entidade2_Funcionario::dbeEmpresaExit() {
    // Renews what depends on the company: its name, the FPAS and, if the company is a different
    // one, the registration number. Outside an edit or insert nothing is written.
    db::Query& q = qryFuncionario;
    if (!Editando(q)) return;
    if (!q.FieldByName("CODIGO_EMPRESA").IsNull())
        q.FieldByName("RAZAO_SOCIAL_EMPRESA")
            .AsString(staff::Texto(U_MERIX::BuscaCampo("MERIX_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                                q.FieldByName("CODIGO_EMPRESA").AsVariant())));
    if (U_MERIX::BuscaConfig("UTILIZA_FOLHA_PAGAMENTO").asFloat() == 1) {
        // Code and description come from one call and are written together, so they belong to the
        // same FPAS.
        const auto [codigo, descricao] = staff::FpasDaEmpresa(q.FieldByName("CODIGO_EMPRESA").AsVariant());
        q.FieldByName("CODIGO_FPAS").AsVariant(codigo);
        q.FieldByName("DESCRICAO_FPAS").AsVariant(descricao);
    }
    // An insert has no stored company to compare with, so it counts as a change. An edit that
    // leaves the company as stored does not renumber the employee.
    const bool outraEmpresa = q.State() == db::dsInsert ||
                              staff::Texto(q.FieldByName("CODIGO_EMPRESA").OldValue()) != q.FieldByName("CODIGO_EMPRESA").AsString();
    // Numbers run per company in mode "R": with 41 as the highest the employee gets 42, and the
    // first one of a company gets 1. Nothing is reserved here, so the save rule "número de
    // registro" checks for a collision.
    if (outraEmpresa && Config("CODIGO_RE_FUNCIONARIO") == "R")
        q.FieldByName("CODIGO_RE").AsVariant(Valor(
            "SELECT NVL(MAX(CODIGO_RE) + 1, 1) FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_EMPRESA = :E",
            {{"E", q.FieldByName("CODIGO_EMPRESA").AsVariant()}}));
}

// Looks up the code as it stands in the edit, not in the field, and writes the result into the
// column named by campo. An empty edit writes a null, so the old description does not stay behind.
void TF_Entidade2_Funcionario::dbeCodigoExit(ui::TDBEdit* edit, const char* tabela, const char* chave,
                                             const char* descricao, const char* campo) {
    db::Query& q = qryFuncionario;
    if (!Editando(q)) return;
    const std::string codigo = Rotinas::TiraEspacos(edit->Text());
    q.FieldByName(campo).AsVariant(
        codigo.empty() ? db::Value() : U_MERIX::BuscaCampo(tabela, descricao, chave, "", db::Value(codigo)));
}

void TF_Entidade2_Funcionario::dbeObjCustoExit() {
    db::Query& q = qryFuncionario;
    if (!Editando(q)) return;
    // The description is renewed before the active check, so the clerk sees which cost object the
    // message is about. An empty code is allowed and ends after this step.
    dbeCodigoExit(dbeObjCusto, "MERIX_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO", "DESCRICAO", "DESCRICAO_OBJETO_CUSTO");
    if (Vazio(q.FieldByName("CODIGO_OBJETO_CUSTO"))) return;
    const db::Value ativo = U_MERIX::BuscaCampo("MERIX_GER.OBJETO_CUSTO", "ATIVO", "CODIGO_OBJETO_CUSTO", "",
                                                q.FieldByName("CODIGO_OBJETO_CUSTO").AsVariant());
    // A code that is not found comes back as null and gets the same message as an inactive one.
    if (ativo.isNull() || ativo.asFloat() == 0) Recusa("Objeto de Custo não esta Ativo!!", ui::MB_ICONWARNING, nullptr, nullptr, dbeObjCusto);
}

void TF_Entidade2_Funcionario::dbeUserNameExit() {
    db::Query& q = qryFuncionario;
    if (!Editando(q)) return;
    // The query compares U.NAME exactly, so the name is stripped of spaces and raised first: "ana"
    // is searched for as "ANA". An empty name is allowed and ends the check.
    const std::string nome = QString::fromStdString(Rotinas::TiraEspacos(q.FieldByName("USERNAME").AsString())).toUpper().toStdString();
    if (nome.empty()) return;
    // The field gets the normalised name too, so what is stored is what was checked; an identical
    // name is not written again.
    if (q.FieldByName("USERNAME").AsString() != nome) q.FieldByName("USERNAME").AsString(nome);
    // The name is bound, never part of the statement.
    const db::Value existe = Valor(
        "SELECT /*PRG #4375*/ U.NAME FROM SYS.USER$ U WHERE U.NAME = :USERNAME AND EXISTS ("
        "SELECT 1 FROM SYS.SYSAUTH$ A, SYS.USER$ R WHERE A.GRANTEE# = U.USER# AND A.PRIVILEGE# = R.USER# "
        "AND R.NAME = 'MERIX_USER')",
        {{"USERNAME", db::Value(nome)}});
    // Found means that the database user exists and has been granted MERIX_USER, the role test
    // that the btnUserName search also makes. A user without that role gets this message as well.
    if (existe.isNull())
        Recusa("Este usuário não está criado no banco de dados, verifique!", ui::MB_ICONWARNING, nullptr, nullptr,
               dbeUserName);
}

void TF_Entidade2_Funcionario::dbePisPasepExit() {
    staff::ConferePisAoSair(dbePisPasep);
}

void TF_Entidade2_Funcionario::SpeedButton2Click() {
    if (!Editando(qryFuncionario)) return;
    // NVL turns an empty table into 0, so the first reference is 1; with 57 as the highest the
    // next is 58. The number is only proposed here, and the save rule "referência numérica" looks
    // at it again.
    qryFuncionario.FieldByName("REFERENCIA_NUMERICA")
        .AsVariant(Valor("SELECT NVL(MAX(REFERENCIA_NUMERICA), 0) + 1 FROM MERIX_RH.FUNCIONARIO", {}));
    if (dbeReferencia->isEnabled() && dbeReferencia->isVisible()) dbeReferencia->setFocus(Qt::OtherFocusReason);
}

// --- the save rules

std::vector<TF_Entidade2_Funcionario::RegraGravacao> TF_Entidade2_Funcionario::RegrasGravacao() {
    // The rules run after this method has returned, so they hold copies of the helpers and of this
    // pointer; a reference to a local would be dangling by then. The pointer leads to a member, so
    // the rules must not outlive the window.
    db::Query* const q = &qryFuncionario;
    auto f = [q](const char* c) -> db::Field& { return q->FieldByName(c); };
    auto v = [q](const char* c) { return q->FieldByName(c).AsVariant(); };
    auto info = [this](const std::string& t, ui::TTabSheet* p, QWidget* foco) {
        Recusa(t, ui::MB_ICONINFORMATION, PageControl1, p, foco);
    };
    // Each entry pairs a label with the function to run. The order is the order in which the clerk
    // meets the messages, and a value written by one rule is what the rules below it read.
    return {
        {"empresa já cadastrada",
         [=, this] {
             // For inserts only: in an edit the query would find the record itself.
             if (q->State() != db::dsInsert) return;
             // The entity may be registered more than once if the company or TIPO differs; only
             // the same combination of all three counts as a duplicate.
             if (Valor("SELECT 1 FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID AND CODIGO_EMPRESA = :E AND TIPO = :T",
                       {{"ID", v("ID_ENTIDADE")}, {"E", v("CODIGO_EMPRESA")}, {"T", v("TIPO")}})
                     .isNull())
                 return;
             info(staff::JaCadastradoNaEmpresa(*q), tsGeral, dbeEmpresa);
         }},
        {"referência numérica",
         [=, this] {
             // The check answers with the message text itself, and an empty text means there is
             // nothing to report.
             const std::string texto = staff::ReferenciaDeOutro(*q);
             if (!texto.empty()) info(texto, tsGeral, dbeEmpresa);
         }},
        {"dados do motorista",
         [=, this] {
             // Applies only if the configuration names a driver function and the record has that
             // function; a missing setting or an empty function ends the rule.
             const db::Value motorista = U_MERIX::BuscaConfig("CODIGO_FUNCAO_MOTORISTA");
             if (motorista.isNull() || f("CODIGO_FUNCAO").IsNull() || f("CODIGO_FUNCAO").AsFloat() != motorista.asFloat())
                 return;
             // The parameter is read for the company in use, EmpresaAtual, and not for the company
             // of the record.
             const db::Value obriga = Valor("SELECT OBRIGATORIO_MOTORISTA_CTE FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                            {{"E", db::Value(double(U_MERIX::EmpresaAtual()))}});
             // A missing parameter row counts as not obligatory, and the rule is also skipped
             // while the payroll page is hidden.
             if (obriga.isNull() || obriga.asFloat() != 1 || !PageControl1->isTabVisible(PageControl1->indexOf(tbsFolhaPagamento)))
                 return;
             const std::pair<const char*, const char*> exigidos[] = {
                 {"ENDERECO", "Endereço"}, {"CNH", "CNH"}, {"NUMERO_PIS", "O número do PIS"}};
             for (auto [c, nome] : exigidos)
                 if (Vazio(f(c)))
                     info(std::string("É obrigatório informar ") + nome +
                              " quando parâmetro Comercial obriga validar os dados do motorista!",
                          nullptr, nullptr);
         }},
        {"número de registro",
         [=, this] {
             // In mode "R" a number may occur once per company. The record's own code is left out
             // of the search, so saving it again does not collide with itself.
             if (Config("CODIGO_RE_FUNCIONARIO") != "R") return;
             db::Query o("Data_Base");
             o.SQL.Add("SELECT NOME FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_EMPRESA = :E AND CODIGO_RE = :RE "
                       "AND CODIGO_FUNCIONARIO <> :C");
             o.ParamByName("E").AsVariant(v("CODIGO_EMPRESA"));
             o.ParamByName("RE").AsVariant(v("CODIGO_RE"));
             o.ParamByName("C").AsVariant(v("CODIGO_FUNCIONARIO"));
             o.Open();
             if (o.Eof()) return;
             // Computed only after a collision and shown before it is written: with 12 already
             // taken and 41 as the highest, the question offers 42.
             const db::Value proximo = Valor(
                 "SELECT NVL(MAX(CODIGO_RE) + 1, 1) FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_EMPRESA = :E",
                 {{"E", v("CODIGO_EMPRESA")}});
             const std::string pergunta =
                 "Número de Registro " + f("CODIGO_RE").AsString() + " já cadastrado para o funcionário \"" +
                 QString::fromStdString(o.Fields(0).AsString()).toUpper().toStdString() + "\", na empresa " +
                 f("CODIGO_EMPRESA").AsString() + " - " + f("RAZAO_SOCIAL_EMPRESA").AsString() +
                 ", será gravado o número " + proximo.asString() + ", confirma o novo número?";
             // Any answer but yes leads to the number's field and then to Abort, ahead of the
             // assignment that follows; yes takes the new number and goes on to the next rule.
             if (ui::Messages::MessageBox(pergunta, ui::Application::instance().Title,
                                          ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) {
                 PageControl1->setActivePage(tbsFolhaPagamento);
                 ControleDe(tbsFolhaPagamento, PageControl3)->setActivePage(TabSheet8);
                 if (dbeRE->isEnabled() && dbeRE->isVisible()) dbeRE->setFocus(Qt::OtherFocusReason);
                 ui::Abort();
             }
             f("CODIGO_RE").AsVariant(proximo);
         }},
        {"ocorrência SEFIP",
         [=, this] {
             // An unknown code is refused here rather than failing later as a number that does not read.
             if (!staff::ResolveOcorrenciaSefip(*q)) {
                 ui::Messages::MessageBox("Ocorrência SEFIP " + f("CODIGO_OCORRENCIA_SEFIP").AsString() +
                                              " não cadastrada!",
                                          ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
                 // The outer and the inner page are switched first because isVisible is false for
                 // a control on a hidden page, and the focus would then be skipped.
                 PageControl1->setActivePage(tbsFolhaPagamento);
                 ControleDe(tbsFolhaPagamento, PageControl3)->setActivePage(TabSheet8);
                 if (dbeOcorrenciaSefip->isEnabled() && dbeOcorrenciaSefip->isVisible())
                     dbeOcorrenciaSefip->setFocus(Qt::OtherFocusReason);
                 ui::Abort();
             }
         }},
        {"direitos dependentes",
         [=, this] {
             // A right whose master is 0 is set to 0 with it, so no dependent right is stored
             // without its master. Rights without a master, group controls and the rules Painel
             // and ZeraEmEdicao are left as they are.
             for (const staff::Direito& d : staff::Direitos())
                 if (d.mestre && d.controle != staff::Direito::Controle::Grupo && d.regra != staff::Direito::Regra::Painel &&
                     d.regra != staff::Direito::Regra::ZeraEmEdicao && f(d.mestre).AsFloat() == 0)
                     f(d.coluna).AsFloat(0);
             // The payment approval mode falls back to N when payment approval is off; the budget
             // approval does the same when PagamentoOrcamento() says no.
             if (f("APROVACAO_PAGAMENTO").AsFloat() == 0) f("APROVACAO_MODO").AsString("N");
             if (!PagamentoOrcamento()) f("APROVACAO_ORCAMENTO").AsString("N");
         }},
        {"códigos em ids", [=] { staff::CodigosEmIds(*q); }},
        {"conta contábil",
         [=, this] {
             db::Query c("Data_Base");
             c.SQL.Add(
                 "SELECT C.CODIGO_CONTA_CONTABIL, C.ATIVA, MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) FILHOS "
                 "FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :E OR C.CODIGO_EMPRESA IN "
                 "(SELECT L.CODIGO_EMPRESA FROM MERIX_FIS.FILIAL L WHERE L.CODIGO_EMPRESA_FILIAL = :E))");
             c.ParamByName("CONTA").AsVariant(v("NUMERO_CONTA"));
             c.ParamByName("E").AsVariant(v("CODIGO_EMPRESA"));
             c.Open();
             // No match, as with an empty account number, clears the stored id and ends the rule,
             // so an id from an earlier account does not remain.
             if (c.Eof()) {
                 f("CONTA_CONTABIL").Clear();
                 return;
             }
             if (c.Fields(1).AsFloat() == 0)
                 Recusa("A conta contábil não está ativa !", ui::MB_ICONERROR, PageControl1, tsGeral, dbeConta);
             // A value above 0 means that other accounts lie below this one; only an account of
             // the last level may be used.
             if (c.Fields(2).AsFloat() > 0)
                 Recusa("A conta contábil não é do último nível !", ui::MB_ICONERROR, PageControl1, tsGeral, dbeConta);
             // The clerk works with the account number, while the record keeps the internal code
             // of the account found for it.
             f("CONTA_CONTABIL").AsVariant(c.Fields(0).AsVariant());
         }},
        {"último exame",
         [=, this] {
             // The same fill-in as on leaving the admission date, run once more for a date that
             // reached the record by another way. An exam date already present is kept.
             const double admissao = f("DATA_ADMISSAO").IsNull() ? 0 : f("DATA_ADMISSAO").AsFloat();
             if (admissao != oldDataAdmissao && f("DATA_ULTIMO_EXAME").IsNull() && admissao != 0)
                 f("DATA_ULTIMO_EXAME").AsVariant(v("DATA_ADMISSAO"));
         }},
        {"tipo de deficiência",
         [=, this] {
             // Without the flag a type left from before is dropped; with it, a type is required.
             if (f("DEFICIENTE_FISICO").AsFloat() == 0)
                 f("TIPO_DEFICIENCIA").Clear();
             else if (Vazio(f("TIPO_DEFICIENCIA"))) {
                 PageControl1->setActivePage(tbsFolhaPagamento);
                 ControleDe(tbsFolhaPagamento, PageControl3)->setActivePage(TabSheet8);
                 info("Informar o Tipo da Deficiência !", tbsFolhaPagamento, dbeTipoDeficiencia);
             }
         }},
        {"cancelar ordem de compra de gado",
         [=, this] {
             // Only a null is filled in from CANCELAR_OC_GADO; a value already there is kept.
             if (f("CANCELAR_ORDEM_COMPRA_GADO").IsNull()) f("CANCELAR_ORDEM_COMPRA_GADO").AsVariant(v("CANCELAR_OC_GADO"));
         }},
        {"usuário sem espaços",
         [=, this] {
             // A null is skipped, so it is not turned into an empty text.
             if (!f("USERNAME").IsNull()) f("USERNAME").AsString(Rotinas::TiraEspacos(f("USERNAME").AsString()));
         }},
        {"seguradora",
         [=, this] {
             // The insurer is optional, but an id that is given has to exist in the table.
             if (f("ID_SEGURADORA").IsNull()) return;
             if (Valor("SELECT 1 FROM MERIX_FIS.SEGURADORA WHERE ID_SEGURADORA = :S", {{"S", v("ID_SEGURADORA")}}).isNull())
                 Recusa("ATENÇÃO! Seguradora não localizada. Por favor verifique.", ui::MB_ICONERROR, PageControl1,
                        tsDocumentos, ControleDe(tsDocumentos, dbeSeguradora));
         }},
        {"desligado sem usuário",
         [=, this] {
             // In last place, so whatever the rules above left in the user name, a record in
             // situation D is saved without one.
             if (f("SITUACAO").AsString() == "D") f("USERNAME").Clear();
         }},
    };
}

void TF_Entidade2_Funcionario::AntesDeGravar() {
    // The list is built anew for each call. No result is tested between the rules, so a rule can
    // hold back the following ones only by an exception.
    for (const RegraGravacao& r : RegrasGravacao()) r.second();
}

// --- who may change the user name and the rights

void TF_Entidade2_Funcionario::ChecaDireitosAlterados() {
    // Administrators skip the comparison. For others it has to run before Post, while State still
    // tells a new record from an edited one and OldValue still gives the stored values.
    if (Administrador()) return;
    db::Query& q = qryFuncionario;
    const bool novo = q.State() == db::dsInsert;
    // A new record is compared with its default, an existing one with its stored value. Null is
    // read as an empty text on both sides, so going from null to empty is no change.
    auto mudou = [&](const char* c, const char* padrao) {
        const db::Field& f = q.FieldByName(c);
        const std::string agora = f.IsNull() ? std::string() : Rotinas::TiraEspacos(f.AsString());
        if (novo) {
            const std::string p = padrao ? padrao : "";
            // With a default made of digits the two sides are also compared as numbers, so "1.0"
            // matches "1". Empty texts are ruled out before std::stod, which throws on them.
            return agora != p && !(agora.empty() && p.empty()) &&
                   !(p.find_first_not_of("0123456789") == std::string::npos && !agora.empty() && !p.empty() &&
                     std::stod(agora) == std::stod(p));
        }
        const db::Value antes = f.OldValue();
        // Both sides go through TiraEspacos, so a difference that this removes does not count as a
        // change.
        return agora != (antes.isNull() ? std::string() : Rotinas::TiraEspacos(antes.asString()));
    };
    // A dependent box cleared while its master is clear is the window's own alignment (on showing,
    // on a master's click, in the save's rules), never a right the clerk gave or took: whoever
    // changed the master is what counts.
    auto segueMestre = [&](const staff::Direito& d) {
        // Only a box with a master, outside the Painel rule, can be excused this way; other rights
        // are compared directly.
        if (!d.mestre || d.controle != staff::Direito::Controle::Marca || d.regra == staff::Direito::Regra::Painel)
            return false;
        const db::Field& mestre = q.FieldByName(d.mestre);
        const bool mestreMarcado = !mestre.IsNull() && mestre.AsFloat() != 0;
        const db::Field& dependente = q.FieldByName(d.coluna);
        // With a clear master, a dependent that went from 1 to 0 is excused, but one that is still
        // 1 is compared as usual. A null counts as clear for both.
        return !mestreMarcado && (dependente.IsNull() || dependente.AsFloat() == 0);
    };
    // No default is passed for the user name, so in a new record any name at all counts as a
    // change.
    bool mudouAlgum = mudou("USERNAME", nullptr);
    // segueMestre is asked first, so an excused box does not reach the comparison; after the first
    // change found, the remaining rights are not compared.
    for (const staff::Direito& d : staff::Direitos())
        mudouAlgum = mudouAlgum || (!segueMestre(d) && mudou(d.coluna, d.novo));
    if (!mudouAlgum) return;
    ui::Messages::MessageBox("Somente um administrador (MERIX_ADMIN) pode alterar o usuário e as permissões do funcionário.",
                             ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
    ui::Abort();
}

// --- the write

void TF_Entidade2_Funcionario::EscreveNaTransacao() {
    // Runs inside the transaction that GravaFuncionario opens, so the numbers, the employee row
    // and the employee-kind row are settled together.
    db::Query& q = qryFuncionario;
    // Two workstations drawing a registration number or a first employee code wait for each other
    // here, so the second reads what the first wrote.
    if (staff::ReservaCodigoFuncionario(q) && Config("CODIGO_RE_FUNCIONARIO") == "E")
        q.FieldByName("CODIGO_RE").AsVariant(q.FieldByName("CODIGO_FUNCIONARIO").AsVariant());
    if (!q.FieldByName("CODIGO_EMPRESA").IsNull()) {
        // FOR UPDATE holds the company's row until the transaction ends, so saves for the same
        // company queue up here while those for other companies are not held by this lock. It has
        // to come before the record is posted.
        db::Query l("Data_Base");
        l.SQL.Add("SELECT CODIGO_EMPRESA FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = :K FOR UPDATE");
        l.ParamByName("K").AsVariant(q.FieldByName("CODIGO_EMPRESA").AsVariant());
        l.Open();
    }
    // Post moves the edits into the pending updates and ApplyUpdates sends these to the database;
    // in the reverse order the latest edits would not be sent.
    if (Editando(q)) q.Post();
    q.ApplyUpdates();
    // Comes after the employee row and in the same transaction, so the kind is recorded only once
    // the write of the record has gone through.
    staff::GravaRelacaoTipo(q.FieldByName("ID_ENTIDADE").AsVariant(), F_Entidade2_Detalhe->IdTipo(TF_Entidade2_Detalhe::Funcionario));
}

bool TF_Entidade2_Funcionario::GravaFuncionario() {
    db::Query& q = qryFuncionario;
    TEntidade e;
    // The entity's id and name are taken from its window at save time, so a name changed since the
    // insert is the one stored.
    F_Entidade2_Detalhe->PegaDadosEntidade(e);
    if (!Editando(q)) q.Edit();
    q.FieldByName("ID_ENTIDADE").AsFloat(double(e.ID));
    q.FieldByName("NOME").AsString(e.Nome);
    // Stands ahead of the transaction, so a refusal leaves the database untouched and the record
    // still open for editing.
    ChecaDireitosAlterados();
    try {
        // The entity window's open work, if any, is settled with the record.
        fw::EmTransacao(DataModule_Library->Database1, [this] { EscreveNaTransacao(); }, fw::TransacaoAberta::Encerrada);
    } catch (...) {
        // If Post went through and a later step failed, the dataset is back in browse state, and
        // Edit reopens the record for another try. If Post itself failed, the insert or edit is
        // still open and is left as it is.
        if (q.State() == db::dsBrowse) q.Edit();
        throw;
    }
    // Only after the transaction has ended without an exception: CommitUpdates drops the pending
    // changes, which a failed write still needs for the next attempt.
    q.CommitUpdates();
    mostrados_.Guarda(q);
    // A return always means success, because failures leave this method as exceptions.
    return true;
}
