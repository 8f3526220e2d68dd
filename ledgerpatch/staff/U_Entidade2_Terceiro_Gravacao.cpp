// The outsourced-worker record from its insert to the database: a new record's values, the checks
// of the fields as they are left, the save rules in their order, and the one transaction that
// writes the record with the entity's outsourced-worker kind row.
#include <QString>

#include "framework/Rotinas.h"
#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/Comum.h"
#include "ledgerpatch/staff/Direitos.h"
#include "ledgerpatch/staff/RegistroFuncionario.h"
#include "ledgerpatch/staff/U_Entidade2_Terceiro.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"

namespace {

using staff::Editando;
using staff::Recusa;
using staff::Valor;
using staff::Vazio;

// Read through the global detail window on each call, so the functions here need that window to be
// alive, and they see the row it stands on at that moment.
db::Dataset& dadosEntidade() { return F_Entidade2_Detalhe->qryEntidade; }

}  // namespace

// --- a new record

void TF_Entidade2_Terceiro::NovoTerceiro(db::Dataset& ds) {
    // The caption is built from the entity, since the new staff record has no code of its own at
    // this point.
    setCaption(QString::fromStdString("Terceiro: " + dadosEntidade().FieldByName("CODIGO_ENTIDADE").AsString() + " - " +
                                      dadosEntidade().FieldByName("NOME").AsString()));
    // Sets a column from a text literal by its first character: empty text clears the column, a
    // leading digit makes it a number, and other text is stored as it is. So "0" is written as the
    // number 0, "TR" as text, and "" leaves TIPO_DEFICIENCIA null. A text value that must start
    // with a digit cannot go through here.
    auto poe = [&ds](const char* c, const char* v) {
        db::Field& f = ds.FieldByName(c);
        if (*v == 0)
            f.Clear();
        else if (*v >= '0' && *v <= '9')
            f.AsFloat(std::stod(v));
        else
            f.AsString(v);
    };
    // A right without a value for new outsourced workers is skipped and keeps what the insert gave
    // it. The fixed values below are written later, so they win over a right that names the same
    // column.
    for (const staff::Direito& d : staff::Direitos())
        if (d.novoTerceiro) poe(d.coluna, d.novoTerceiro);
    ds.FieldByName("ID_ENTIDADE").AsVariant(dadosEntidade().FieldByName("ID_ENTIDADE").AsVariant());
    const std::pair<const char*, const char*> valores[] = {
        {"SITUACAO", "A"},       {"TIPO", "TR"},           {"SEXO", "F"},
        {"CASADO_BRASILEIRO", "0"}, {"DEFICIENTE_FISICO", "0"}, {"TIPO_DEFICIENCIA", ""},
        {"TIPO_CONTA", "S"},     {"RECEBE_HORA_EXTRA", "0"}, {"RECEBE_ADIANTAMENTO_SALARIAL", "0"},
        {"CONTRIBUI_SINDICAL", "0"}};
    for (auto [c, v] : valores) poe(c, v);
    // Copied once, at the insert: the record then keeps its own address. Going through variants
    // carries a null over as null instead of as empty text or zero.
    for (const char* c : {"CEP", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "E_MAIL", "FONE"})
        ds.FieldByName(c).AsVariant(dadosEntidade().FieldByName(c).AsVariant());
    // The birth date has a different column name on each side, so it cannot join the loop above.
    ds.FieldByName("NASCIMENTO_ENTIDADE").AsVariant(dadosEntidade().FieldByName("DATA_NASCIMENTO").AsVariant());
    ds.FieldByName("RG_INSCRICAO").AsVariant(dadosEntidade().FieldByName("RG_INSCRICAO").AsVariant());
    // A person's first staff record reuses the entity's id as its code.
    ds.FieldByName("CODIGO_FUNCIONARIO").AsVariant(staff::CodigoNovoFuncionario(dadosEntidade().FieldByName("ID_ENTIDADE").AsVariant()));
}

// --- fields as they are left

void TF_Entidade2_Terceiro::dbeEmpresaExit() {
    db::Query& q = qryFuncionario;
    // Leaving the field while the record is just being viewed must not write to it.
    if (!Editando(q)) return;
    if (!q.FieldByName("CODIGO_EMPRESA").IsNull())
        q.FieldByName("RAZAO_SOCIAL_EMPRESA")
            .AsString(staff::Texto(U_MERIX::BuscaCampo("MERIX_FIS.Empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                                q.FieldByName("CODIGO_EMPRESA").AsVariant())));
    // The FPAS columns are filled only when the payroll setting is exactly 1. Code and description
    // come from one lookup, so the pair stays consistent.
    if (U_MERIX::BuscaConfig("utiliza_folha_pagamento").asFloat() != 1) return;
    const auto [codigo, descricao] = staff::FpasDaEmpresa(q.FieldByName("CODIGO_EMPRESA").AsVariant());
    q.FieldByName("CODIGO_FPAS").AsVariant(codigo);
    q.FieldByName("DESCRICAO_FPAS").AsVariant(descricao);
}

void TF_Entidade2_Terceiro::sbPesquisaEmpresaClick() {
    const bool podeFocar = dbeEmpresa->isEnabled() && dbeEmpresa->isVisible();
    if (podeFocar) dbeEmpresa->setFocus(Qt::OtherFocusReason);
    // The search is the one configured on the first entry of codigos_, so the company's code field
    // has to stay first in that list.
    const db::Value v = codigos_.front()->config().pesquisa();
    // A null result means nothing was chosen: the record is left alone and is not put in edit.
    if (v.isNull()) return;
    if (!Editando(qryFuncionario)) qryFuncionario.Edit();
    if (dbeEmpresa->isEnabled()) qryFuncionario.FieldByName("CODIGO_EMPRESA").AsVariant(v);
    // Run directly so the company name and the FPAS columns follow the new code at once, without
    // waiting for the focus to leave the edit.
    dbeEmpresaExit();
}

void TF_Entidade2_Terceiro::dbePisPasepExit() {
    // This covers only a number the user passes through; the "PIS" save rule tests it again,
    // whether or not the field was visited.
    staff::ConferePisAoSair(dbePisPasep);
}

double TF_Entidade2_Terceiro::ProximaReferenciaLivre() {
    db::Query q("Data_Base");
    // The ascending order is what lets the loop below find the gap in one pass.
    q.SQL.Add("SELECT F.REFERENCIA_NUMERICA FROM MERIX_RH.FUNCIONARIO F WHERE F.REFERENCIA_NUMERICA IS NOT NULL "
              "ORDER BY F.REFERENCIA_NUMERICA");
    q.Open();
    // Numbers at or under the counter are taken (a repeat included); the first one over it leaves a gap.
    double livre = 1;
    // With 1, 2, 2, 4 stored, the counter goes 1, 2, 3; the second 2 is under it and is passed
    // over, and 4 is above it, so the loop stops and 3 is returned. Without a gap the result is
    // one past the highest number.
    for (; !q.Eof(); q.Next()) {
        const double n = q.Fields(0).AsFloat();
        if (n > livre) break;
        if (n == livre) livre += 1;
    }
    return livre;
}

void TF_Entidade2_Terceiro::SpeedButton2Click() {
    // Looked up before the record is put in edit, so a query that fails leaves the record's state
    // as it was.
    const double livre = ProximaReferenciaLivre();
    if (!Editando(qryFuncionario)) qryFuncionario.Edit();
    qryFuncionario.FieldByName("REFERENCIA_NUMERICA").AsFloat(livre);
    if (dbeReferencia->isEnabled() && dbeReferencia->isVisible()) dbeReferencia->setFocus(Qt::OtherFocusReason);
}

bool TF_Entidade2_Terceiro::Proprietario() {
    // The query belongs to the detail window and is borrowed here: it is closed before its
    // parameter changes and again after the test. The match is by CPF_CNPJ, not by the entity's
    // id.
    db::Query& p = F_Entidade2_Detalhe->Q_Proprietario;
    p.Close();
    p.ParamByName("CPF_CNPJ").AsString(dadosEntidade().FieldByName("CPF_CNPJ").AsString());
    p.Open();
    const bool tem = !p.Eof();
    p.Close();
    return tem;
}

// --- the save rules

std::vector<TF_Entidade2_Terceiro::RegraGravacao> TF_Entidade2_Terceiro::RegrasGravacao() {
    // A pointer on purpose: the rules capture by copy, and copying a captured reference would copy
    // the query itself. The values are read when a rule runs, not when the list is built, and the
    // list must not outlive this window.
    db::Query* const q = &qryFuncionario;
    auto f = [q](const char* c) -> db::Field& { return q->FieldByName(c); };
    auto v = [q](const char* c) { return q->FieldByName(c).AsVariant(); };
    auto info = [this](const std::string& t, ui::TTabSheet* p, QWidget* foco) {
        Recusa(t, ui::MB_ICONINFORMATION, PageControl3, p, foco);
    };
    // The order counts: a rule that refuses keeps the later ones from running. Some entries also
    // change the record (dependent rights, deficiency type, cattle order cancelling), so running
    // the list is more than a check.
    return {
        {"empresa já cadastrada",
         [=, this] {
             // Tested for a new record only; saving changes to an existing one skips the query.
             if (q->State() != db::dsInsert) return;
             // A hit is a row of the same entity and company with another TIPO and a SITUACAO
             // other than 'D'. Another 'TR' row does not count here, and an empty company matches
             // nothing.
             if (Valor("select 1 from merix_rh.funcionario t  WHERE id_entidade = :id_entidade "
                       "   AND codigo_empresa = :codigo_empresa    AND tipo     <> 'TR'     AND situacao <> 'D'   ",
                       {{"id_entidade", v("ID_ENTIDADE")}, {"codigo_empresa", v("CODIGO_EMPRESA")}})
                     .isNull())
                 return;
             info(staff::JaCadastradoNaEmpresa(*q), TabSheet4, dbeEmpresa);
         }},
        {"referência numérica",
         [=, this] {
             // An empty text means there is nothing to refuse; otherwise the text is the message
             // shown.
             const std::string texto = staff::ReferenciaDeOutro(*q);
             if (!texto.empty()) info(texto, TabSheet4, dbeEmpresa);
         }},
        // Only for a configured driver function: with none configured no record is a driver.
        {"dados do motorista",
         [=] {
             const db::Value motorista = U_MERIX::BuscaConfig("CODIGO_FUNCAO_MOTORISTA");
             if (motorista.isNull() || f("CODIGO_FUNCAO").IsNull() || f("CODIGO_FUNCAO").AsFloat() != motorista.asFloat())
                 return;
             // The parameter is read for the company the user is working in, not for the
             // CODIGO_EMPRESA of the record.
             const db::Value obriga = Valor("select t.obrigatorio_motorista_cte from merix_ven.parametros t where "
                                            "t.codigo_empresa = :codigo_empresa",
                                            {{"codigo_empresa", db::Value(double(U_MERIX::EmpresaAtual()))}});
             if (obriga.isNull() || obriga.asFloat() != 1) return;
             // The address is tested first, so with both fields empty the message names the
             // address.
             for (auto [c, nome] : {std::pair{"ENDERECO", "Endereço"}, std::pair{"CNH", "CNH"}})
                 if (Vazio(f(c)))
                     Recusa(std::string("É obrigatório informar ") + nome +
                                " quando parâmetro Comercial obriga validar os dados do motorista!",
                            ui::MB_ICONINFORMATION, nullptr, nullptr, nullptr);
         }},
        {"ocorrência SEFIP",
         [=] {
             // An unknown code is refused rather than written as an empty occurrence.
             if (!staff::ResolveOcorrenciaSefip(*q))
                 Recusa("Ocorrência SEFIP " + f("CODIGO_OCORRENCIA_SEFIP").AsString() + " não cadastrada!",
                        ui::MB_ICONWARNING, nullptr, nullptr, nullptr);
         }},
        {"direitos dependentes",
         [=] {
             // A right that depends on another is set to 0 when its master is 0. With
             // PERMITE_ESTORNAR_PRODUCAO at 0, both reader and manual reversal rights become 0;
             // with the master at 1 they keep their values.
             for (auto [mestre, dependentes] :
                  {std::pair{"PERMITE_ESTORNAR_PRODUCAO", std::vector<const char*>{"ESTORNAR_PRODUCAO_LEITOR", "ESTORNAR_PRODUCAO_MANUAL"}},
                   std::pair{"PERMITE_EXCLUIR_DISTRIB_FIN", std::vector<const char*>{"ALTERAR_DISTRIBUICAO"}},
                   std::pair{"PESO_MANUAL", std::vector<const char*>{"OBRIGA_NUMERO_CAIXA_RECEPCAO"}},
                   std::pair{"PERMITE_ALTERAR_LOTE_IMP_EQTA", std::vector<const char*>{"SOLICITA_SENHA_ALTERA_LOTE"}}})
                 if (f(mestre).AsFloat() == 0)
                     for (const char* d : dependentes) f(d).AsFloat(0);
         }},
        {"códigos em ids", [=] { staff::CodigosEmIds(*q); }},
        {"tipo de deficiência",
         [=, this] {
             // Type and flag are kept in step: without the flag a leftover type is cleared, with
             // it the type is required.
             if (f("DEFICIENTE_FISICO").AsFloat() == 0)
                 f("TIPO_DEFICIENCIA").Clear();
             else if (Vazio(f("TIPO_DEFICIENCIA")))
                 info("Informar o Tipo da Deficiência !", TabSheet4, dblcTipoDeficiencia);
         }},
        {"PIS",
         [=, this] {
             // Its page not made yet, the edit would show the record's value.
             const std::string pis = Rotinas::TiraEspacos(dbePisPasep ? dbePisPasep->Text() : f("NUMERO_PIS").AsString());
             // The number is optional; only one that was filled in has to be valid.
             if (pis.empty()) return;
             if (!staff::PisValido(pis)) {
                 // The page must exist before the refusal, because dbePisPasep is null until then
                 // and could not take the focus.
                 Paginas->Garante(TabSheet3);
                 Recusa("Número do PIS/PASEP Inválido!", ui::MB_ICONERROR, PageControl3, TabSheet3, dbePisPasep);
             }
         }},
        {"cancelar ordem de compra de gado",
         [=] {
             // Filled from CANCELAR_OC_GADO only while it is null, so a value already set is kept.
             if (f("CANCELAR_ORDEM_COMPRA_GADO").IsNull()) f("CANCELAR_ORDEM_COMPRA_GADO").AsVariant(v("CANCELAR_OC_GADO"));
         }},
        {"nome da mãe do proprietário",
         [=, this] {
             // The name is tested first, which spares the fleet-owner query when the name is
             // filled in.
             if (Vazio(f("NOME_MAE")) && Proprietario())
                 Recusa("É Necessário Informar o Nome da Mãe!", ui::MB_ICONERROR, PageControl3, TabSheet4, dbeNomeMae);
         }},
        {"seguradora",
         [=, this] {
             // No insurer is accepted, but an id that is given has to exist in the table.
             if (f("ID_SEGURADORA").IsNull()) return;
             if (Valor("SELECT 1 FROM MERIX_FIS.SEGURADORA WHERE ID_SEGURADORA = :ID_SEGURADORA",
                       {{"ID_SEGURADORA", v("ID_SEGURADORA")}})
                     .isNull()) {
                 // The insurer's edit is looked up by object name, so its page has to be made
                 // before the search can find it.
                 Paginas->Garante(TabSheet3);
                 Recusa("ATENÇÃO! Seguradora não localizada. Por favor verifique.", ui::MB_ICONERROR, PageControl3, TabSheet3,
                        findChild<QWidget*>(QStringLiteral("dbeSeguradora")));
             }
         }},
    };
}

void TF_Entidade2_Terceiro::AntesDeGravar() {
    // The rules return nothing, so an exception is the only way one of them can stop the save.
    for (const RegraGravacao& r : RegrasGravacao()) r.second();
}

// --- the write

void TF_Entidade2_Terceiro::EscreveNaTransacao() {
    db::Query& q = qryFuncionario;
    // The code is settled before the post, so the row goes to the database with it. The kind row
    // follows the record, and an error at one step keeps the next from running.
    staff::ReservaCodigoFuncionario(q);
    if (Editando(q)) q.Post();
    q.ApplyUpdates();
    staff::GravaRelacaoTipo(q.FieldByName("ID_ENTIDADE").AsVariant(), F_Entidade2_Detalhe->IdTipo(TF_Entidade2_Detalhe::Terceiro));
}

bool TF_Entidade2_Terceiro::GravaTerceiro() {
    db::Query& q = qryFuncionario;
    TEntidade e;
    // The id and name are taken again from the detail window at each save of an open record, so a
    // name changed there reaches this row too.
    F_Entidade2_Detalhe->PegaDadosEntidade(e);
    if (Editando(q)) {
        q.FieldByName("ID_ENTIDADE").AsFloat(double(e.ID));
        q.FieldByName("NOME").AsString(e.Nome);
    }
    // Remembered now because the post ends the insert state, and the lists below need to know.
    const bool nova = q.State() == db::dsInsert;
    try {
        // The record and its kind row together; the entity window's open work is settled with them.
        fw::EmTransacao(DataModule_Library->Database1, [this] { EscreveNaTransacao(); }, fw::TransacaoAberta::Encerrada);
    } catch (...) {
        // The failure may come after the post, with the record already back in browse. Putting it
        // in edit lets the user correct and save again; rethrowing lets the caller know the save
        // failed.
        if (q.State() == db::dsBrowse) q.Edit();
        throw;
    }
    // The cached changes are dropped only once the transaction has gone through, so a failed save
    // still has them for the next try.
    q.CommitUpdates();
    // A record that got its code now lists its own references and companies.
    if (nova) {
        AbreReferencias();
        // These lists are bound to the staff code, which a new record gets only with its save;
        // they are closed to take the new value.
        for (db::Query* l : {&qryFuncEmpresa, &qryFuncDependente}) {
            l->Close();
            l->ParamByName("CODIGO_FUNCIONARIO").AsVariant(q.FieldByName("CODIGO_FUNCIONARIO").AsVariant());
            l->Open();
        }
        Q_Historico.Close();
        // The block history follows the entity, not the staff code.
        Q_Historico.ParamByName("ID_ENTIDADE").AsVariant(q.FieldByName("ID_ENTIDADE").AsVariant());
        Q_Historico.Open();
    }
    // The saved values become the new baseline, so closing right after a save finds no change to
    // ask about.
    mostrados_.Guarda(q);
    return true;
}
