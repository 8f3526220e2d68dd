/*
 * Edits the commission payment criteria of an entity: company, kind of title, entity and
 * percentage. The user types or picks a visible code, and the exit handler of that edit looks the
 * code up and writes the name, and for title kind and entity also the internal key, into the same
 * record. The check before saving then works mainly on those derived keys, so it depends on the
 * exit handlers having run. A code that is not found leaves a null key, and it is this null that
 * stops the save.
 */
#include "ledgerpatch/agents/U_CriterioPagamentoComissao.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Starts null, and the constructor below does not fill it in, so creating a window does not by
// itself make it reachable here.
TF_CriterioPagamentoComissao* F_CriterioPagamentoComissao = nullptr;

namespace {
// Shows the message and then gives up the running operation through ui::Abort. Callers put no
// return after it: they count on control not coming back, since otherwise the next check would run
// and the save would go on.
void informa(const char* texto) {
    ui::Messages::MessageBox(texto, "Atenção", ui::MB_OK | ui::MB_ICONINFORMATION);
    ui::Abort();
}
}  // namespace

// Runs the checks in the order supplier, company, kind of title, and stops at the first that
// fails, so the user sees one message at a time. It only reads the record and changes none of its
// fields.
void CriterioPagamentoAntesDeGravar(db::Dataset& ds) {
    db::Query q("Data_Base");
    // Only the existence of a row matters here; the selected value is not used. The entity must
    // also be registered as a supplier, which the search button of the entity edit does not
    // ensure, as it lists MERIX_VEN.ENTIDADE without a filter.
    q.SQL.Add("SELECT F.ID_ENTIDADE FROM MERIX_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = :ID_ENTIDADE");
    // The key tested is the one DBEdit2Exit derives from the typed code. If it is null, the query
    // finds no row, because in SQL a comparison with null is never true, and the record is refused
    // with the same message.
    q.ParamByName("ID_ENTIDADE").AsVariant(ds.FieldByName("ID_ENTIDADE").AsVariant());
    q.Open();
    if (q.IsEmpty()) informa("Entidade não cadastrada como Fornecedor!");
    // The null test comes first so that the lookup runs only with a code to look for. The lookup
    // takes a null RAZAO_SOCIAL to mean that there is no such company, so a company stored without
    // that name is refused too.
    if (ds.FieldByName("CODIGO_EMPRESA").IsNull() ||
        U_MERIX::BuscaCampo("MERIX_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                            ds.FieldByName("CODIGO_EMPRESA").AsVariant())
            .isNull())
        informa("Empresa não cadastrada!");
    // Tests the internal key and not the typed CODIGO_ESPECIE. For a code that does not exist,
    // DBEdit1Exit writes null into this field, so both an unknown kind and one never entered end
    // here.
    if (ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO").IsNull()) informa("Espécie de Título não cadastrada!");
}

// Builds the three code rows with one local helper and then adds the percentage edit. The exit
// handlers are passed as lambdas on this, so they use the members at the time they run and not
// while the row is still being built.
TF_CriterioPagamentoComissao::TF_CriterioPagamentoComissao(QWidget* owner)
    : TDetalheRegistro5(owner, "F_CriterioPagamentoComissao", QStringLiteral("Critério Pagamento Comissão")) {
    // Makes one row: an edit bound to campo, a read-only text bound to texto, and a search button
    // that runs sql. The same saida serves typing and picking, so both ways fill the derived
    // fields alike. The caller gets back the edit and the button.
    auto linha = [this](const char* nome, const char* campo, const QString& rotulo, const char* botao, const char* texto,
                        const std::string& sql, std::function<void()> saida) {
        auto* e = Campo<ui::TDBEdit>(nome, campo, rotulo);
        // The component name comes from the edit's name: the row of DBEdit4 gets the text
        // DBEdit4Nome. The text shows a field of the record, so it changes when an exit handler
        // writes that field.
        auto* t = ui::component<ui::TDBText>(Campos, (std::string(nome) + "Nome").c_str());
        t->setDataSource(DS);
        t->setDataField(texto);
        // The lambda outlives this helper, so it captures by value: sql and saida are copied.
        // campo is copied only as a pointer, which holds because the callers pass string literals;
        // a temporary string's c_str() would dangle by the time of the click.
        auto* b = BotaoPesquisa(botao, e, t, [this, e, campo, sql, saida] {
            e->setFocus(Qt::OtherFocusReason);
            const db::Value v = entidade::PesquisaGlobal5(sql, 1, 2, 1, "");
            // A null result means nothing was chosen, and the record keeps its present code and
            // derived fields.
            if (v.isNull()) return;
            // The picked code is passed on as text, whatever type the search returned, together
            // with the edit and its exit handler.
            EscreveEscolha(campo, db::Value(v.asString()), e, saida);
        });
        // Covers the typed code: leaving the edit runs the same lookup that goes with a picked
        // one.
        e->OnExit = saida;
        return std::pair{e, b};
    };
    // std::tie stores both halves of the returned pair in the members in one step. EMPRESA, the
    // field shown beside the code, is filled by DBEdit4Exit.
    std::tie(DBEdit4, SpeedButton3) = linha(
        "DBEdit4", "CODIGO_EMPRESA", QStringLiteral("Empresa"), "SpeedButton3", "EMPRESA",
        "SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM MERIX_FIS.EMPRESA",
        [this] { DBEdit4Exit(); });
    // The user works with CODIGO_ESPECIE, but the save check looks at SEQUENCIAL_ESPECIE_TITULO,
    // which DBEdit1Exit fills along with DESCRICAO.
    std::tie(DBEdit1, SpeedButton1) = linha(
        "DBEdit1", "CODIGO_ESPECIE", QStringLiteral("Espécie Título"), "SpeedButton1", "DESCRICAO",
        "SELECT CODIGO_ESPECIE \"Código Espécie\", DESCRICAO \"Descrição\" FROM MERIX_FIN.ESPECIE_TITULO",
        [this] { DBEdit1Exit(); });
    // Lists every entity, supplier or not. One that is not a supplier can therefore be picked here
    // and is refused only at the save, by CriterioPagamentoAntesDeGravar.
    std::tie(DBEdit2, SpeedButton2) = linha(
        "DBEdit2", "CODIGO_ENTIDADE", QStringLiteral("Entidade"), "SpeedButton2", "NOME",
        "SELECT CODIGO_ENTIDADE \"Código Entidade\", NOME \"Razão Social\" FROM MERIX_VEN.ENTIDADE",
        [this] { DBEdit2Exit(); });
    // A plain edit with no search button, name text or exit handler, since nothing is derived from
    // the percentage.
    DBEdit3 = Campo<ui::TDBEdit>("DBEdit3", "PERCENTUAL_PAGAMENTO", QStringLiteral("% Pagamento"));
    // Has to come after the first std::tie, which is where DBEdit4 gets its value.
    PrimeiroCampo = DBEdit4;
}

// Refreshes the company name from the code. For an unknown code the lookup gives null, which
// blanks the name beside the edit; the refusal itself is left to the save check.
void TF_CriterioPagamentoComissao::DBEdit4Exit() {
    db::Query* q = Dados();
    // The order matters: q is tested before it is used, and the field is read only while the
    // record is being edited. Leaving the edit while just browsing must not write to the record,
    // and an empty code starts no lookup.
    if (!q || !Editando() || q->FieldByName("CODIGO_EMPRESA").IsNull()) return;
    q->FieldByName("EMPRESA").AsVariant(U_MERIX::BuscaCampo("MERIX_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                                            q->FieldByName("CODIGO_EMPRESA").AsVariant()));
}

// Turns the visible code of the title kind into its internal key and its description, with one
// lookup for each on the same table.
void TF_CriterioPagamentoComissao::DBEdit1Exit() {
    db::Query* q = Dados();
    if (!q || !Editando() || q->FieldByName("CODIGO_ESPECIE").IsNull()) return;
    // Read once, so that both lookups use the same code even though fields of the record are
    // written in between.
    const db::Value codigo = q->FieldByName("CODIGO_ESPECIE").AsVariant();
    // An unknown code writes null over any earlier key, so a key from the previous code cannot
    // stay behind and pass the save check.
    q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .AsVariant(U_MERIX::BuscaCampo("MERIX_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "", codigo));
    // Only for display beside the code; the save check does not look at it.
    q->FieldByName("DESCRICAO").AsVariant(U_MERIX::BuscaCampo("MERIX_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "", codigo));
}

// Same pattern for the entity: the code typed or picked gives ID_ENTIDADE, the key by which the
// save check looks for the supplier, and NOME, the text shown beside the edit.
void TF_CriterioPagamentoComissao::DBEdit2Exit() {
    db::Query* q = Dados();
    // As in the other exit handlers, nothing is written without a dataset, outside editing or for
    // an empty code.
    if (!q || !Editando() || q->FieldByName("CODIGO_ENTIDADE").IsNull()) return;
    const db::Value codigo = q->FieldByName("CODIGO_ENTIDADE").AsVariant();
    // With an unknown code the key becomes null, and the save then stops with the supplier
    // message, as no supplier row matches it.
    q->FieldByName("ID_ENTIDADE").AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", "", codigo));
    q->FieldByName("NOME").AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", codigo));
}
