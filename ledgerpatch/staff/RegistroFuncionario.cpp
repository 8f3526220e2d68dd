/*
 * Reads and checks an employee record against the database around its save. Most lookups go
 * through Valor, which runs one query and hands back a single value, Null standing for nothing
 * found. The functions that change the record write into the dataset they are given but never post
 * it, so it must be in editing and the caller completes the save. A person's code is proposed by
 * CodigoNovoFuncionario and checked again by ReservaCodigoFuncionario under a row lock.
 */
#include "ledgerpatch/staff/RegistroFuncionario.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace staff {

bool Editando(const db::Dataset& ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

// A text made only of spaces counts as empty, like Null.
bool Vazio(const db::Field& f) { return f.IsNull() || Rotinas::TiraEspacos(f.AsString()).empty(); }

std::string Texto(const db::Value& v) { return v.isNull() ? std::string() : v.asString(); }

db::Value Valor(const std::string& sql, std::initializer_list<std::pair<const char*, db::Value>> params) {
    db::Query q("Data_Base");
    q.SQL.Add(sql);
    for (const auto& [nome, v] : params) q.ParamByName(nome).AsVariant(v);
    q.Open();
    // A row whose first column is Null gives the same result as no row, so callers that test for
    // existence select the constant 1.
    return q.Eof() ? db::Value() : q.Fields(0).AsVariant();
}

void Recusa(const std::string& texto, unsigned icone, ui::TPageControl* paginas, ui::TTabSheet* pagina, QWidget* foco) {
    ui::Messages::MessageBox(texto, ui::Application::instance().Title, ui::MB_OK | icone);
    // The page is brought forward before the focus is set, because a control on a hidden page is
    // not visible and would fail the test below.
    if (paginas && pagina) paginas->setActivePage(pagina);
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    // Abort raises, so no statement after a call to Recusa runs.
    ui::Abort();
}

std::pair<db::Value, db::Value> FpasDaEmpresa(const db::Value& empresa) {
    db::Query p("Data_Base");
    p.SQL.Add("SELECT F.CODIGO_FPAS, F.DESCRICAO FROM MERIX_RH.FPAS F, MERIX_RH.PARAMETRO_FOLHA P "
              "WHERE P.ID_FPAS = F.ID_FPAS AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    p.ParamByName("CODIGO_EMPRESA").AsVariant(empresa);
    p.Open();
    if (p.Eof()) return {};
    return {p.Fields(0).AsVariant(), p.Fields(1).AsVariant()};
}

void CodigosEmIds(db::Dataset& q) {
    // id column, table, the table's key (its id column is named as the record's without _PAI/_MAE), code column
    const char* const pares[][3] = {
        {"ID_FPAS", "MERIX_RH.FPAS", "CODIGO_FPAS"},
        {"ID_ESTADO_CIVIL", "MERIX_RH.ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL"},
        {"ID_NACIONALIDADE", "MERIX_RH.NACIONALIDADE", "CODIGO_NACIONALIDADE"},
        {"ID_NACIONALIDADE_PAI", "MERIX_RH.NACIONALIDADE", "CODIGO_NACIONALIDADE_PAI"},
        {"ID_NACIONALIDADE_MAE", "MERIX_RH.NACIONALIDADE", "CODIGO_NACIONALIDADE_MAE"},
        {"ID_COR_RACA", "MERIX_RH.COR_RACA", "CODIGO_COR_RACA"},
        {"ID_VINCULO_EMPREGATICIO", "MERIX_RH.VINCULO_EMPREGATICIO", "CODIGO_VINCULO_EMPREGATICIO"},
        {"ID_GRAU_INSTRUCAO", "MERIX_RH.GRAU_INSTRUCAO", "CODIGO_GRAU_INSTRUCAO"}};
    // For ID_NACIONALIDADE_PAI the lookup reads column ID_NACIONALIDADE by key
    // CODIGO_NACIONALIDADE, while the result still goes to the record's ID_NACIONALIDADE_PAI.
    // Names without either ending pass unchanged.
    auto semSufixo = [](std::string c) {
        for (const char* s : {"_PAI", "_MAE"})
            if (c.size() > 4 && c.compare(c.size() - 4, 4, s) == 0) c.resize(c.size() - 4);
        return c;
    };
    for (const auto& p : pares) {
        const db::Field& codigo = q.FieldByName(p[2]);
        // Each id is rewritten from its code on every call, so an id set by hand beforehand does
        // not survive.
        q.FieldByName(p[0]).AsVariant(U_MERIX::BuscaCampo(p[1], semSufixo(p[0]), semSufixo(p[2]), "",
                                                          db::Value(codigo.IsNull() ? 0.0 : codigo.AsFloat())));
    }
}

std::string ReferenciaDeOutro(db::Dataset& q) {
    db::Query o("Data_Base");
    // The comparison is by entity, not by employee code, so another record of the same person with
    // this reference is no conflict. Only the first holder found is named.
    o.SQL.Add("select t.codigo_funcionario, t.nome from merix_rh.funcionario t WHERE t.referencia_numerica = "
              ":referencia_numerica and t.id_entidade <> :id_entidade");
    const db::Field& r = q.FieldByName("REFERENCIA_NUMERICA");
    o.ParamByName("referencia_numerica").AsFloat(r.IsNull() ? 0 : r.AsFloat());
    o.ParamByName("id_entidade").AsVariant(q.FieldByName("ID_ENTIDADE").AsVariant());
    o.Open();
    if (o.Eof()) return {};
    return "A Referência Numérica " + q.FieldByName("REFERENCIA_NUMERICA").AsString() +
           " ,  já está cadastrada para o funcionário: " + o.Fields(0).AsString() + " - " + o.Fields(1).AsString() + "!";
}

std::string JaCadastradoNaEmpresa(db::Dataset& q) {
    return "O Funcionário: " + q.FieldByName("CODIGO_FUNCIONARIO").AsString() + " - " + q.FieldByName("NOME").AsString() +
           " já cadastrado para empresa " + q.FieldByName("CODIGO_EMPRESA").AsString() + " - " +
           q.FieldByName("RAZAO_SOCIAL_EMPRESA").AsString() + "!";
}

bool ResolveOcorrenciaSefip(db::Dataset& q) {
    if (Vazio(q.FieldByName("CODIGO_OCORRENCIA_SEFIP"))) {
        q.FieldByName("ID_OCORRENCIA_SEFIP").Clear();
        return true;
    }
    const db::Value id = Valor("SELECT ID_OCORRENCIA_SEFIP FROM MERIX_RH.OCORRENCIA_SEFIP WHERE CODIGO_OCORRENCIA_SEFIP = :C",
                               {{"C", db::Value(q.FieldByName("CODIGO_OCORRENCIA_SEFIP").AsString())}});
    // An unknown code returns before the id is touched, so the record still has its former id and
    // the caller must act on the false result.
    if (id.isNull()) return false;
    q.FieldByName("ID_OCORRENCIA_SEFIP").AsFloat(id.asFloat());
    return true;
}

bool PisValido(const std::string& pis) {
    // The database function does the check; any result other than zero means valid.
    return Valor("SELECT MERIX.VALIDA_PIS(:PIS) \"RESULT\" FROM DUAL", {{"PIS", db::Value(pis)}}).asFloat() != 0;
}

void ConferePisAoSair(ui::TDBEdit* edit) {
    const std::string pis = Rotinas::TiraEspacos(edit->Text());
    // An empty edit passes, so requiring a number is left to other rules. This only warns and
    // returns the focus; unlike Recusa it raises nothing.
    if (pis.empty() || PisValido(pis)) return;
    ui::Messages::MessageBox("Número do PIS/PASEP Inválido!", ui::Application::instance().Title,
                             ui::MB_OK | ui::MB_ICONERROR);
    if (edit->isEnabled()) edit->setFocus(Qt::OtherFocusReason);
}

db::Value CodigoNovoFuncionario(const db::Value& entidade) {
    // Entity 120 without an employee record gets code 120; once it has one, the next record takes
    // a number from the sequence. Nothing is reserved here, so two windows can propose the same
    // code.
    if (Valor("SELECT 1 FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID", {{"ID", entidade}}).isNull()) return entidade;
    return db::Value(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_ENTIDADE"));
}

bool ReservaCodigoFuncionario(db::Dataset& q) {
    // The lock comes before the check and lasts until the transaction ends. A second workstation
    // waits at this query, and its check then sees the record the first one committed; checking
    // first would let both find the code free.
    db::Query trava("Data_Base");
    trava.SQL.Add("SELECT ID_ENTIDADE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = :K FOR UPDATE");
    trava.ParamByName("K").AsVariant(q.FieldByName("ID_ENTIDADE").AsVariant());
    trava.Open();
    // A record being edited keeps its code, as does a new one whose code is still free; the entity
    // stays locked in both cases.
    if (q.State() != db::dsInsert ||
        Valor("SELECT 1 FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :C", {{"C", q.FieldByName("CODIGO_FUNCIONARIO").AsVariant()}})
            .isNull())
        return false;
    // The new code replaces the one already in the record, so anything the caller copied from the
    // old code must be taken again when this returns true.
    q.FieldByName("CODIGO_FUNCIONARIO").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_ENTIDADE"));
    return true;
}

}  // namespace staff
