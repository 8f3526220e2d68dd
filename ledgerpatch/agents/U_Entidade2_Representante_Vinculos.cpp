// The agent window's binding lists on the "Preferências" tab: order categories, lines, price
// tables, payment conditions, charge kinds and quotas. Each is described once (its list, its
// search, its delete and its "Adicionar Todas" block) and served by the same three actions; every
// action stores a pending agent first and binds the agent's code.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/C_Global_Form5.h"
#include "framework/ListaAba.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/agents/U_Entidade2_RepresentanteCateg.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Especie_Cobranca.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Linha.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Builds one INSERT ... SELECT that links the agent to the master rows it has no link to yet. The
// names are spliced in as text and the agent's code alone is a parameter. fixas and valores must
// match in count and order and start with a comma: ", DESCONTO, ACRESCIMO" with ", 0, 0" writes 0
// to both columns. A null teste means the link table itself is searched for existing links. The
// text ends inside the WHERE clause, so a caller may append " AND ..." to narrow it to one master
// row.
std::string BlocoTodas(const char* ligacao, const char* chave, const char* sequencia, const char* mestre,
                       const char* coluna, const char* fixas, const char* valores, const char* teste) {
    // The IS NOT NULL test is needed beside NOT EXISTS: a null never equals anything in SQL, so a
    // master row without a key would look unlinked on each run and be inserted again.
    return std::string("INSERT INTO ") + ligacao + " (" + chave + ", CODIGO_REPRESENTANTE, " + coluna + fixas +
           ") SELECT " + sequencia + ".NEXTVAL, :CODIGO_REPRESENTANTE, M." + coluna + valores + " FROM " + mestre +
           " M WHERE M." + coluna + " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " + (teste ? teste : ligacao) +
           " L WHERE L." + coluna + " = M." + coluna + " AND L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)";
}

// Tells whether a post needs the duplicate check: an inserted row does, an edited one just when
// the field's text differs from its old value. A link edited from 5 to 7 gives true, one left at 5
// gives false.
bool VinculoNovoOuMudado(const db::Dataset& ds, const char* campo) {
    if (ds.State() == db::dsInsert) return true;
    const db::Field& f = const_cast<db::Dataset&>(ds).FieldByName(campo);
    return f.OldValue().asString() != f.AsString();
}

// Refuses to post a link the agent already has. The order of the tests matters: LigacaoExiste
// searches the saved rows, so an edited row whose link did not change would find itself there and
// be refused.
void RecusaLigacaoRepetida(db::Dataset& ds, const char* tabela, const char* campo, const char* mensagem, QWidget* foco) {
    if (!VinculoNovoOuMudado(ds, campo) || !LigacaoExiste(tabela, campo, ds)) return;
    ui::Messages::MessageBox(mensagem, "Atenção", ui::MB_OK | ui::MB_ICONINFORMATION);
    // foco may be null, and a disabled or hidden control is passed over.
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    // Comes last because it breaks off the post in progress; the message and the focus have to be
    // dealt with before it.
    ui::Abort();
}

// Deletes the current row of a cached-updates list and writes that to the database in one step.
// The list must be open, stand on a row and have its update statements set. The cache is settled
// after the transaction, according to its outcome: dropped on failure, confirmed on success.
void ExcluiAgora(db::Query& lista) {
    try {
        fw::EmTransacao([&] {
            lista.Delete();
            lista.ApplyUpdates();
        });
    } catch (...) {
        // Puts the row back in the list. Without it the delete would stay pending and go out with
        // the next ApplyUpdates. The rethrow then keeps callers from going on as if the row were
        // gone.
        lista.CancelUpdates();
        throw;
    }
    // Reached after the transaction has ended without an exception, so the cache does not forget a
    // change that could still be rolled back.
    lista.CommitUpdates();
}

// Looks in the database, not in the open list, for a link between the row's agent and the row's
// value of campo. Both values are taken from ds as it stands now, so in a BeforePost hook they are
// the ones about to be written. tabela and campo become part of the SQL text and must be plain
// identifiers.
bool LigacaoExiste(const char* tabela, const char* campo, db::Dataset& ds) {
    db::Query q("Data_Base");
    q.SQL.Add(std::string("SELECT 1 FROM ") + tabela + " WHERE " + campo + " = :VALOR AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE");
    q.ParamByName("VALOR").AsVariant(ds.FieldByName(campo).AsVariant());
    q.ParamByName("CODIGO_REPRESENTANTE").AsVariant(ds.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    q.Open();
    return !q.IsEmpty();
}

// Describes the lists, then sets up their queries and registers a builder for each page. Nothing
// is read here. When a page is first shown its builder makes the grid and buttons from the
// description and then has the list opened.
void TF_Entidade2_Representante::CriaVinculos() {
    auto pagina = [this](const char* nome) { return findChild<ui::TTabSheet*>(QString::fromLatin1(nome)); };
    // The initialisers are positional, so a value left out shifts the ones after it: page, query,
    // read statement, columns, search, search column returned, default search field, insert, key
    // field, delete, question for adding all, statement for adding all, then grid name and delete
    // question. An empty search, delete or add-all text is a choice, not a gap: it means no search
    // button, deletion through cached updates, or no "Adicionar Todas" button. Each read statement
    // needs the CODIGO_REPRESENTANTE parameter.
    Vinculos = {
        {"tsCategoriaPedido", &Q_Categoria_Pedido,
         "SELECT /* PRG #4379 */ CR.ID_CATEGORIA_PEDIDO_REPRESENT, CR.CODIGO_REPRESENTANTE, CR.SEQUENCIAL_CATEGORIA_PEDIDO,"
         " CP.DESCRICAO, CR.PADRAO, DECODE(CR.PADRAO, 1, 'Sim', '') DESCRICAO_DEFAULT"
         "  FROM MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR, MERIX_VEN.CATEGORIA_PEDIDO CP"
         " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = CR.SEQUENCIAL_CATEGORIA_PEDIDO"
         "   AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY CP.DESCRICAO",
         {{"SEQUENCIAL_CATEGORIA_PEDIDO", "Código", 0}, {"DESCRICAO", "Nome", 300}, {"DESCRICAO_DEFAULT", "Padrão", 0}},
         "", 0, 0, "", "SEQUENCIAL_CATEGORIA_PEDIDO",
         "DELETE FROM MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CHAVE"
         " AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
         "Confirma a inclusão de todas as categorias?",
         BlocoTodas("MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", "ID_CATEGORIA_PEDIDO_REPRESENT",
                    "MERIX_VEN.SQ_CATEGORIA_PEDIDO_REPRESENT", "MERIX_VEN.CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO")},
        {"tsLinhas", &Q_Linha,
         "SELECT /* PRG #4379 */ NVL(MAX(VL.VALOR),0) VALOR, LR.SEQUENCIAL_LINHA_REPRESENTANTE, LR.CODIGO_REPRESENTANTE,"
         " LR.SEQUENCIAL_LINHA, LR.DESCONTO, LR.ACRESCIMO, DECODE(NVL(LR.PRINCIPAL,0), 1, 'Sim', 'Não') AGENTE_PRINCIPAL,"
         " NVL(LR.PRINCIPAL,0) PRINCIPAL, L.CODIGO_LINHA, L.SIGLA, L.DESCRICAO DESCRICAO_LINHA"
         "  FROM MERIX_VEN.LINHA_REPRESENTANTE LR, MERIX_VEN.LINHA L, MERIX_VEN.VERBA_LINHA VL"
         " WHERE L.SEQUENCIAL_LINHA = LR.SEQUENCIAL_LINHA AND LR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
         "   AND VL.CODIGO_REPRESENTANTE(+) = LR.CODIGO_REPRESENTANTE AND VL.SEQUENCIAL_LINHA(+) = LR.SEQUENCIAL_LINHA"
         " GROUP BY LR.SEQUENCIAL_LINHA_REPRESENTANTE, LR.CODIGO_REPRESENTANTE, LR.SEQUENCIAL_LINHA, LR.DESCONTO, LR.ACRESCIMO,"
         " LR.PRINCIPAL, L.CODIGO_LINHA, L.SIGLA, L.DESCRICAO ORDER BY L.DESCRICAO",
         {{"AGENTE_PRINCIPAL", "Principal", 0}, {"CODIGO_LINHA", "Código", 0}, {"DESCRICAO_LINHA", "Descrição", 260},
          {"ACRESCIMO", "Acréscimo", 0}, {"DESCONTO", "Desconto", 0}, {"VALOR", "Verba Atual", 0}},
         "", 0, 0, "", "SEQUENCIAL_LINHA",
         "",  // deleted through the list's own updates
         "Confirma a inclusão de todas as linhas?",
         BlocoTodas("MERIX_VEN.LINHA_REPRESENTANTE", "SEQUENCIAL_LINHA_REPRESENTANTE", "MERIX_VEN.SQ_LINHA_REPRESENTANTE",
                    "MERIX_VEN.LINHA", "SEQUENCIAL_LINHA", ", DESCONTO, ACRESCIMO", ", 0, 0")},
        {"tsTabelasPreco", &Q_Tabela_Preco,
         "SELECT /* PRG #4379 */ TP.NUMERO_TABELA, TP.DESCRICAO, TP.TIPO_PRECO, R.ID_TABELA_PRECO_REPRESENTANTE,"
         " TP.SEQUENCIAL_TABELA_PRECO, R.CODIGO_REPRESENTANTE"
         "  FROM MERIX_VEN.TABELA_PRECO TP, MERIX_VEN.TABELA_PRECO_REPRESENTANTE R"
         " WHERE TP.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
         " ORDER BY TP.NUMERO_TABELA",
         {{"NUMERO_TABELA", "Número", 0}, {"DESCRICAO", "Descrição", 300}, {"TIPO_PRECO", "Preço", 0}},
         // A table whose cancel mark was never set (null) is not cancelled and is offered too.
         "SELECT T.DESCRICAO \"DESCRIÇÃO\", T.NUMERO_TABELA \"NÚMERO TABELA\", T.SEQUENCIAL_TABELA_PRECO \"SEQUENCIAL\""
         "  FROM MERIX_VEN.TABELA_PRECO T WHERE NVL(T.CANCELADO, 0) <> 1 AND NOT EXISTS (SELECT 1 FROM"
         " MERIX_VEN.TABELA_PRECO_REPRESENTANTE R WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
         " AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
         3, 1,
         BlocoTodas("MERIX_VEN.TABELA_PRECO_REPRESENTANTE", "ID_TABELA_PRECO_REPRESENTANTE",
                    "MERIX_VEN.SQ_TABELA_PRECO_REPRESENTANTE", "MERIX_VEN.TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO") +
             " AND M.SEQUENCIAL_TABELA_PRECO = :VALOR",
         "SEQUENCIAL_TABELA_PRECO",
         "DELETE FROM MERIX_VEN.TABELA_PRECO_REPRESENTANTE WHERE SEQUENCIAL_TABELA_PRECO = :CHAVE"
         " AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
         "Confirma a inclusão de todas as tabelas de preço?",
         BlocoTodas("MERIX_VEN.TABELA_PRECO_REPRESENTANTE", "ID_TABELA_PRECO_REPRESENTANTE",
                    "MERIX_VEN.SQ_TABELA_PRECO_REPRESENTANTE", "MERIX_VEN.TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO")},
        {"tsCondicoesPagamento", &Q_Condicao_Pagamento,
         "SELECT /* PRG #4379 */ COUNT(*) QTD_PARCELAS, CR.ID_CONDICAO_PAGAMENTO_REPRES, C.CODIGO_CONDICAO_PAGAMENTO,"
         " C.DESCRICAO, CR.SEQUENCIAL_CONDICAO_PAGAMENTO, CR.CODIGO_REPRESENTANTE"
         "  FROM MERIX_VEN.CONDICAO_PAGAMENTO_REPRES CR, MERIX_VEN.CONDICAO_PAGAMENTO C, MERIX_VEN.PARCELA_CONDICAO PC"
         " WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO = CR.SEQUENCIAL_CONDICAO_PAGAMENTO"
         "   AND PC.CODIGO_CONDICAO_PAGAMENTO(+) = C.CODIGO_CONDICAO_PAGAMENTO"
         "   AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
         " GROUP BY CR.ID_CONDICAO_PAGAMENTO_REPRES, C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO,"
         " CR.SEQUENCIAL_CONDICAO_PAGAMENTO, CR.CODIGO_REPRESENTANTE ORDER BY C.CODIGO_CONDICAO_PAGAMENTO",
         {{"CODIGO_CONDICAO_PAGAMENTO", "Código", 0}, {"DESCRICAO", "Descrição", 300}, {"QTD_PARCELAS", "Qtde. Parcelas", 0}},
         "SELECT C.CODIGO_CONDICAO_PAGAMENTO \"Código\", C.DESCRICAO \"Descrição\" FROM MERIX_VEN.CONDICAO_PAGAMENTO C"
         " WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM MERIX_VEN.CONDICAO_PAGAMENTO_REPRES R"
         " WHERE R.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
         1, 2,
         BlocoTodas("MERIX_VEN.CONDICAO_PAGAMENTO_REPRES", "ID_CONDICAO_PAGAMENTO_REPRES",
                    "MERIX_VEN.SQ_CONDICAO_PAGAMENTO_REPRES", "MERIX_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO") +
             " AND M.CODIGO_CONDICAO_PAGAMENTO = :VALOR",
         "ID_CONDICAO_PAGAMENTO_REPRES",
         "DELETE FROM MERIX_VEN.CONDICAO_PAGAMENTO_REPRES WHERE ID_CONDICAO_PAGAMENTO_REPRES = :CHAVE"
         " AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
         "Confirma a inclusão de todas as condições de pagamento?",
         BlocoTodas("MERIX_VEN.CONDICAO_PAGAMENTO_REPRES", "ID_CONDICAO_PAGAMENTO_REPRES",
                    "MERIX_VEN.SQ_CONDICAO_PAGAMENTO_REPRES", "MERIX_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO")},
        {"tsEspeciePagamento", &Q_Especie_Pagamento,
         "SELECT /* PRG #4379 */ CR.ID_ESPECIE_COBRANCA_REPRES, CR.CODIGO_REPRESENTANTE, CR.ID_ESPECIE_COBRANCA,"
         " CR.PEDIDO_MINIMO, C.DESCRICAO, DECODE(C.TIPO, 'CO', 'COBRANÇA', 'CA', 'CARTEIRA', 'CH', 'CHEQUE PRÉ', 'A VISTA') TIPO"
         "  FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES CR, MERIX_FIN.ESPECIE_COBRANCA C"
         " WHERE C.ID_ESPECIE_COBRANCA = CR.ID_ESPECIE_COBRANCA AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
         " ORDER BY CR.ID_ESPECIE_COBRANCA",
         {{"ID_ESPECIE_COBRANCA", "Código", 0}, {"DESCRICAO", "Descrição", 260}, {"TIPO", "Tipo", 0},
          {"PEDIDO_MINIMO", "Pedido Mínimo", 0}},
         "", 0, 0, "", "ID_ESPECIE_COBRANCA",
         "",  // deleted through the list's own updates
         "Confirma a inclusão de todas as espécies de pagamento?",
         BlocoTodas("MERIX_FIN.ESPECIE_COBRANCA_REPRES", "ID_ESPECIE_COBRANCA_REPRES", "MERIX_FIN.SQ_ESPECIE_COBRANCA_REPRES",
                    "MERIX_FIN.ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", ", PEDIDO_MINIMO", ", 1")},
        {"tsCotas", &Q_Cota,
         "SELECT /* PRG #4379 */ R.ID_COTA_VENDA_REPRESENTANTE, R.CODIGO_REPRESENTANTE, R.ID_COTA_VENDA, C.CODIGO_COTA,"
         " C.ESPECIE, C.DESCRICAO, DECODE(C.ESPECIE, 'QT', 'Quantidade Vendida', 'Valor Vendido') DESCRICAO_ESPECIE,"
         " DECODE(C.VOLUME_GERAL, 0, 'Não', 'Sim') DESCRICAO_VOLUME_GERAL"
         "  FROM MERIX_VEN.COTA_VENDA C, MERIX_VEN.COTA_VENDA_REPRESENTANTE R"
         " WHERE C.ID_COTA_VENDA = R.ID_COTA_VENDA AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY C.CODIGO_COTA",
         {{"CODIGO_COTA", "Código", 0}, {"DESCRICAO", "Descrição", 260}, {"DESCRICAO_ESPECIE", "Espécie", 0},
          {"DESCRICAO_VOLUME_GERAL", "Volume Geral de Vendas", 0}},
         "SELECT C.CODIGO_COTA \"Código\", C.DESCRICAO \"Descrição\", C.ID_COTA_VENDA \"Sequencial\" FROM MERIX_VEN.COTA_VENDA C"
         " WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.COTA_VENDA_REPRESENTANTE R WHERE R.ID_COTA_VENDA = C.ID_COTA_VENDA"
         " AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
         3, 2,
         BlocoTodas("MERIX_VEN.COTA_VENDA_REPRESENTANTE", "ID_COTA_VENDA_REPRESENTANTE",
                    "MERIX_VEN.SQ_COTA_VENDA_REPRESENTANTE", "MERIX_VEN.COTA_VENDA", "ID_COTA_VENDA") +
             " AND M.ID_COTA_VENDA = :VALOR",
         "ID_COTA_VENDA_REPRESENTANTE",
         "DELETE FROM MERIX_VEN.COTA_VENDA_REPRESENTANTE WHERE ID_COTA_VENDA_REPRESENTANTE = :CHAVE"
         " AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
         "Confirma a inclusão de todas as cotas?",
         BlocoTodas("MERIX_VEN.COTA_VENDA_REPRESENTANTE", "ID_COTA_VENDA_REPRESENTANTE",
                    "MERIX_VEN.SQ_COTA_VENDA_REPRESENTANTE", "MERIX_VEN.COTA_VENDA", "ID_COTA_VENDA")},
        {"TabSheet3", &Q_AgenteVendedor,
         "SELECT * FROM (SELECT /* PRG #4379 */ A.ID_AGENTE_VENDEDOR, A.CODIGO_REPRESENTANTE, A.CODIGO_VENDEDOR,"
         " R.NOME_FANTASIA \"NOME VENDEDOR\", R.CODIGO_GERENTE FROM MERIX_FIN.AGENTE_VENDEDOR A, MERIX_FIN.REPRESENTANTE R"
         " WHERE A.CODIGO_VENDEDOR = R.CODIGO_REPRESENTANTE AND A.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
         {{"CODIGO_VENDEDOR", "Código", 0}, {"NOME VENDEDOR", "Vendedor", 300}},
         "SELECT R.nome_fantasia \"Fantasia\", R.codigo_representante \"Código\", R.cgc_cpf \"CPF/CNPJ\""
         "  FROM merix_fin.representante R WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.AGENTE_VENDEDOR A"
         " WHERE A.CODIGO_VENDEDOR = R.CODIGO_REPRESENTANTE AND A.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
         2, 1,
         "INSERT INTO MERIX_FIN.AGENTE_VENDEDOR (ID_AGENTE_VENDEDOR, CODIGO_REPRESENTANTE, CODIGO_VENDEDOR)"
         " SELECT MERIX_FIN.SQ_AGENTE_VENDEDOR.NEXTVAL, :CODIGO_REPRESENTANTE, R.CODIGO_REPRESENTANTE"
         "  FROM MERIX_FIN.REPRESENTANTE R WHERE R.CODIGO_REPRESENTANTE = :VALOR AND NOT EXISTS (SELECT 1"
         " FROM MERIX_FIN.AGENTE_VENDEDOR A WHERE A.CODIGO_VENDEDOR = R.CODIGO_REPRESENTANTE"
         " AND A.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
         "ID_AGENTE_VENDEDOR",
         "DELETE FROM MERIX_FIN.AGENTE_VENDEDOR WHERE ID_AGENTE_VENDEDOR = :CHAVE AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
         nullptr, "", nullptr, "Deseja excluir este registro?"},
    };
    // Replaces the default grid name, which would be "DBGrid_" followed by the page name. This has
    // to happen before the page is built, as the name is used there.
    VinculoDe("tsCategoriaPedido")->nomeGrade = "DBGrid6";
    VinculoDe("TabSheet3")->nomeGrade = "DBGrid8";
    // Having a dialog set here gives a page its "Adiciona" and "Modifica" buttons; the argument is
    // true for modifying and false for adding.
    VinculoDe("tsCategoriaPedido")->dialogo = [this](bool altera) { Categoria(altera); };
    VinculoDe("tsLinhas")->dialogo = [this](bool altera) { Linha(altera); };
    VinculoDe("tsEspeciePagamento")->dialogo = [this](bool altera) { EspeciePagamento(altera); };
    // The lists of the preferences tab's pages and the team's list are made, and read, the first
    // time each page is shown.
    PaginasPreferencias = new fw::PaginasSobDemanda(PageControl2);
    // Pages are built later than this window, so their controls get their enabled state when they
    // are made: enabled while ATIVA is not 0.
    PaginasPreferencias->AoConstruir = [this](ui::TTabSheet* aba) {
        U_MERIX::HabilitaControles(aba, Entidade("ATIVA").asFloat() != 0);
    };
    // The builders and button handlers keep pointers to these elements, so from here on Vinculos
    // must not grow, shrink or be assigned again.
    for (Vinculo& v : Vinculos) {
        // Drops the first two characters of the page name: "tsLinhas" gives "Q_Linhas" and
        // "TabSheet3" gives "Q_bSheet3".
        v.lista->Name = std::string("Q_") + (v.pagina + 2);
        v.lista->SQL.Add(v.leitura);
        Vinculo* pv = &v;
        // The team's list is on a tab of its own, beside the manager made with the window.
        fw::PaginasSobDemanda* paginas = std::string(v.pagina) == "TabSheet3" ? Paginas : PaginasPreferencias;
        paginas->Registra(pagina(v.pagina), [this, pv] {
            CriaPaginaVinculo(*pv);
            // The read is handed to ui::dispatch and not run inside the builder, so the grid
            // exists before its rows are asked for.
            ui::dispatch([this, pv] {
                // The quota list is opened here just when the current company's branch is "OUTR";
                // otherwise its page is built but not read. The other lists are read without this
                // condition.
                if (pv->lista != &Q_Cota || U_MERIX::RamoAtividadeEmpresa(U_MERIX::EmpresaAtual()) == "OUTR")
                    ReabreVinculo(*pv);
            }, this);
        });
    }
    // These add the write statements and hooks to the three lists edited in dialogs. They run
    // before a page can open its list, so the first row read is already under cached updates.
    CriaCategorias();
    CriaLinhasEspecies();
}

// The grid pointer doubles as the mark that the page has been built, since CriaPaginaVinculo sets
// it.
bool TF_Entidade2_Representante::VinculoFeito(const Vinculo& v) const { return v.grade != nullptr; }

// Makes sure the page is built before an action uses its list. Both page managers are asked
// because the team's page is registered with Paginas and the others with PaginasPreferencias. A
// page that is not found is skipped.
void TF_Entidade2_Representante::GaranteVinculo(Vinculo& v) {
    if (auto* p = findChild<ui::TTabSheet*>(QString::fromLatin1(v.pagina))) {
        PaginasPreferencias->Garante(p);
        Paginas->Garante(p);
    }
}

// Builds one page from its description: the grid on the left, the buttons that the description
// calls for on the right, and the keys and double click tied to those same buttons. The page must
// exist, as it is used without a test.
void TF_Entidade2_Representante::CriaPaginaVinculo(Vinculo& v) {
    auto* p = findChild<ui::TTabSheet*>(QString::fromLatin1(v.pagina));
    {
        auto* ds = new ui::TDataSource(this, v.lista);
        auto* linha = new QHBoxLayout;
        if (!p->layout()) new QVBoxLayout(p);
        static_cast<QBoxLayout*>(p->layout())->addLayout(linha, 1);
        auto* coluna = new QWidget(p);
        new QVBoxLayout(coluna);
        coluna->layout()->setContentsMargins(0, 0, 0, 0);
        // The temporary string lives until the end of this statement, so its c_str() is valid
        // during the call but must not be kept. The columns are passed empty and added by the loop
        // below.
        v.grade = Grade(coluna, v.nomeGrade ? v.nomeGrade : (std::string("DBGrid_") + v.pagina).c_str(), ds, {});
        for (const Coluna& c : v.colunas) v.grade->addColumn(c.campo, QString::fromUtf8(c.titulo), c.largura);
        linha->addWidget(coluna, 1);
        auto* botoes = new QVBoxLayout;
        // Appends the page name to the prefix, so that the names differ from page to page:
        // "btnExclui_" on tsLinhas becomes "btnExclui_tsLinhas".
        auto botao = [&](const char* prefixo, const char* texto, std::function<void()> clique) {
            return BotaoLista(p, std::string(prefixo) + v.pagina, texto, 110, std::move(clique), botoes);
        };
        // The handlers run long after this method has returned, so they capture a pointer to the
        // element in Vinculos.
        Vinculo* pv = &v;
        fw::ListaAba rota{.grade = v.grade, .ordena = true};
        ui::TSpeedButton* adiciona = nullptr;
        // A dialog takes precedence over a search. With a dialog a link can be added and modified,
        // and the double click modifies; with a search it can just be added, as there is nothing
        // else to edit. With neither, adiciona stays null.
        if (v.dialogo) {
            adiciona = botao("btnAdiciona_", "Adiciona", [pv] { pv->dialogo(false); });
            rota.duploClique = botao("btnModifica_", "Modifica", [pv] { pv->dialogo(true); });
        } else if (!v.pesquisa.empty()) {
            adiciona = botao("btnAdiciona_", "Adiciona", [this, pv] { AdicionaVinculo(*pv); });
        }
        ui::TSpeedButton* exclui = botao("btnExclui_", "Exclui", [this, pv] { ExcluiVinculo(*pv); });
        if (!v.todas.empty()) botao("btnTodas_", "Adicionar Todas", [this, pv] { AdicionaTodas(*pv); });
        botoes->addStretch(1);
        linha->addLayout(botoes);
        // The quota list answers its keys through a popup of its own as well.
        if (v.lista == &Q_Cota) {
            // The popup entries reuse the page's own buttons. adiciona is not null here because
            // the quota list is described with a search.
            rota.menu = ui::component<ui::TPopupMenu>(this, "PopupCotas");
            rota.itens = {{"Adiciona2", QStringLiteral("Adiciona"), fw::AtalhoAdiciona(), adiciona},
                          {"Exclui2", QStringLiteral("Exclui"), fw::AtalhoExclui(), exclui}};
        }
        // Comes after the buttons and the popup, because the route is passed on with whatever it
        // holds at this point.
        fw::LigaListaAba(rota);
    }
}

// Finds a description by its page name, matching case exactly, or returns null. The callers use
// the result without a test, so the literals they pass must be the names in the table. The
// std::string is there to compare text; two const char* would compare addresses.
TF_Entidade2_Representante::Vinculo* TF_Entidade2_Representante::VinculoDe(const char* pagina) {
    for (Vinculo& v : Vinculos)
        if (std::string(v.pagina) == pagina) return &v;
    return nullptr;
}

// Needed after the writes that go through a query of their own, because the open list does not see
// those rows until it is read again.
void TF_Entidade2_Representante::ReabreVinculo(Vinculo& v) { ReabreComAgente(*v.lista); }

// Adds one link picked from a search. The agent is settled first, since its code both filters the
// search and goes into the new row; then the pick is inserted in a transaction and the list is
// read again.
void TF_Entidade2_Representante::AdicionaVinculo(Vinculo& v) {
    GaranteVinculo(v);  // a list acted on is a list read
    if (!PreparaLista()) return;
    if (v.lista == &Q_Tabela_Preco && v.grade && v.grade->isVisible()) v.grade->setFocus(Qt::OtherFocusReason);
    // Read once, after PreparaLista, so that the search and the insert work with the same agent.
    const db::Value codigo = CodigoRepresentante();
    // resultado is the search column, counted from 1, whose value comes back. For price tables it
    // is 3, the sequence number, which the insert compares with M.SEQUENCIAL_TABELA_PRECO; for
    // payment conditions it is 1, the code, compared with M.CODIGO_CONDICAO_PAGAMENTO. Reordering
    // a search's columns means changing this number too.
    const db::Value escolha =
        entidade::PesquisaGlobal2(v.pesquisa, v.resultado, v.campoPadrao, 1, {{"CODIGO_REPRESENTANTE", codigo}});
    // Nothing was chosen, so no transaction is started and the list keeps its rows.
    if (escolha.isNull()) return;
    fw::EmTransacao([&] {
        db::Query q("Data_Base");
        // The statement tests again that the link does not exist. If it was made while the search
        // was open, no row is inserted and no duplicate arises.
        q.SQL.Add(v.insere);
        q.ParamByName("CODIGO_REPRESENTANTE").AsVariant(codigo);
        q.ParamByName("VALOR").AsVariant(escolha);
        q.ExecSQL();
    });
    ReabreVinculo(v);
}

// Deletes the current link in one of two ways, chosen by whether the description has a delete
// statement. The checks go from cheap to costly: an empty list ends the action before the agent is
// stored or the user is asked.
void TF_Entidade2_Representante::ExcluiVinculo(Vinculo& v) {
    GaranteVinculo(v);  // a list acted on is a list read
    if (v.lista->Active() && v.lista->IsEmpty()) {
        ui::Messages::MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (!PreparaLista()) return;
    if (ui::Messages::MessageBox(v.perguntaExclusao, "Confirmação", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    if (v.exclui.empty()) {
        // A list kept in cached updates deletes its current row by its own key, with the conflict
        // check: a row another workstation changed or removed meanwhile is reported, not deleted.
        ExcluiAgora(*v.lista);
    } else {
        fw::EmTransacao([&] {
            db::Query q("Data_Base");
            q.SQL.Add(v.exclui);
            // The key comes from the row the list stands on, so chave must be a column of the read
            // statement. For categories it is the category, which is unique just together with the
            // agent; hence the second condition in the statement.
            q.ParamByName("CHAVE").AsVariant(v.lista->FieldByName(v.chave).AsVariant());
            q.ParamByName("CODIGO_REPRESENTANTE").AsVariant(CodigoRepresentante());
            q.ExecSQL();
        });
    }
    ReabreVinculo(v);
}

// Links the agent to all the master rows it lacks. Existing links are left out by the statement
// itself, so a second run adds just what is new since the first.
void TF_Entidade2_Representante::AdicionaTodas(Vinculo& v) {
    GaranteVinculo(v);  // a list acted on is a list read
    if (!PreparaLista()) return;
    if (ui::Messages::MessageBox(v.mensagemTodas, "Confirmação", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    // One statement over the master rows, committed with nothing but its own rows.
    fw::EmTransacao([&] {
        db::Query q("Data_Base");
        q.SQL.Add(v.todas);
        q.ParamByName("CODIGO_REPRESENTANTE").AsVariant(CodigoRepresentante());
        q.ExecSQL();
    });
    ReabreVinculo(v);
}

// Sets up the category list for editing in its dialog: rows are held in the cache and written by
// these statements. The list's own delete button does not use DeleteSQL, as its description
// carries a delete statement.
void TF_Entidade2_Representante::CriaCategorias() {
    db::Query& q = Q_Categoria_Pedido;
    q.CachedUpdates = true;
    Upd_Categoria_Pedido.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE,"
        " SEQUENCIAL_CATEGORIA_PEDIDO, PADRAO) VALUES (:ID_CATEGORIA_PEDIDO_REPRESENT, :CODIGO_REPRESENTANTE,"
        " :SEQUENCIAL_CATEGORIA_PEDIDO, :PADRAO)");
    // Older links have no key of their own: a link is the category and the agent.
    Upd_Categoria_Pedido.ModifySQL.setText(
        "UPDATE MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE SET SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,"
        " PADRAO = :PADRAO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :OLD_SEQUENCIAL_CATEGORIA_PEDIDO"
        " AND CODIGO_REPRESENTANTE = :OLD_CODIGO_REPRESENTANTE");
    // The OLD_ parameters carry the values from before the edit. They are needed because the
    // category is part of what identifies the link: changing category 4 to 9 sets 9 but has to
    // look for the row that still holds 4.
    Upd_Categoria_Pedido.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :OLD_SEQUENCIAL_CATEGORIA_PEDIDO"
        " AND CODIGO_REPRESENTANTE = :OLD_CODIGO_REPRESENTANTE");
    q.UpdateObject = &Upd_Categoria_Pedido;
    // A new link starts with its key, its agent and PADRAO 0; the list shows "Sim" for a PADRAO of
    // 1 and nothing for 0.
    q.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_CATEGORIA_PEDIDO_REPRESENT")
            .AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_CATEGORIA_PEDIDO_REPRESENT"));
        ds.FieldByName("CODIGO_REPRESENTANTE").AsVariant(CodigoRepresentante());
        ds.FieldByName("PADRAO").AsInteger(0);
    };
    q.BeforePost = [](db::Dataset& ds) { CategoriaAntesDeGravar(ds, F_Entidade2_RepresentanteCateg); };
}

// Adds or modifies a category link in a dialog that lives for this call alone. The agent is stored
// before the window is made, and the list is read again once the dialog is done, whether or not
// something was saved.
void TF_Entidade2_Representante::Categoria(bool altera) {
    Vinculo* v = VinculoDe("tsCategoriaPedido");
    GaranteVinculo(*v);
    if (!PreparaLista()) return;
    fw::JanelaTemporaria<TF_Entidade2_RepresentanteCateg, fw::Liberacao::Free> janela(
        F_Entidade2_RepresentanteCateg, new TF_Entidade2_RepresentanteCateg());
    // Set before either call below, so the dialog can ask for the agent's code while it works on
    // the row.
    F_Entidade2_RepresentanteCateg->Agente = [this] { return CodigoRepresentante(); };
    if (altera)
        F_Entidade2_RepresentanteCateg->AlteraRegistro(Q_Categoria_Pedido);
    else
        F_Entidade2_RepresentanteCateg->NovoRegistro(Q_Categoria_Pedido);
    ReabreVinculo(*v);
}

// Does for lines and charge kinds what CriaCategorias does for categories, and adds number
// formats. Here rows are found by their own key, so the link column can change without an old
// value of it in the WHERE clause. The delete statements are the ones ExcluiVinculo relies on for
// these two lists.
void TF_Entidade2_Representante::CriaLinhasEspecies() {
    Q_Linha.CachedUpdates = true;
    UPD_Linha.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA_REPRESENTANTE, CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA,"
        " DESCONTO, ACRESCIMO, PRINCIPAL) VALUES (:SEQUENCIAL_LINHA_REPRESENTANTE, :CODIGO_REPRESENTANTE, :SEQUENCIAL_LINHA,"
        " :DESCONTO, :ACRESCIMO, :PRINCIPAL)");
    UPD_Linha.ModifySQL.setText(
        "UPDATE MERIX_VEN.LINHA_REPRESENTANTE SET CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA,"
        " DESCONTO = :DESCONTO, ACRESCIMO = :ACRESCIMO, PRINCIPAL = :PRINCIPAL"
        " WHERE SEQUENCIAL_LINHA_REPRESENTANTE = :OLD_SEQUENCIAL_LINHA_REPRESENTANTE");
    UPD_Linha.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.LINHA_REPRESENTANTE WHERE SEQUENCIAL_LINHA_REPRESENTANTE = :OLD_SEQUENCIAL_LINHA_REPRESENTANTE");
    Q_Linha.UpdateObject = &UPD_Linha;
    Q_Linha.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("SEQUENCIAL_LINHA_REPRESENTANTE").AsFloat(U_MERIX::ProximoSequencial("merix_ven.sq_linha_representante"));
        ds.FieldByName("CODIGO_REPRESENTANTE").AsVariant(CodigoRepresentante());
        // Zeros, so that a new line is not the principal one and has neither discount nor
        // surcharge until they are entered.
        for (const char* c : {"PRINCIPAL", "DESCONTO", "ACRESCIMO"}) ds.FieldByName(c).AsInteger(0);
    };
    Q_Linha.BeforePost = [](db::Dataset& ds) { LinhaAntesDeGravar(ds, F_Entidade2_Representante_Detalhe_Linha); };

    Q_Especie_Pagamento.CachedUpdates = true;
    UPD_Especie_Pagamento.InsertSQL.setText(
        "INSERT INTO MERIX_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA,"
        " PEDIDO_MINIMO) VALUES (:ID_ESPECIE_COBRANCA_REPRES, :CODIGO_REPRESENTANTE, :ID_ESPECIE_COBRANCA, :PEDIDO_MINIMO)");
    UPD_Especie_Pagamento.ModifySQL.setText(
        "UPDATE MERIX_FIN.ESPECIE_COBRANCA_REPRES SET CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,"
        " ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA, PEDIDO_MINIMO = :PEDIDO_MINIMO"
        " WHERE ID_ESPECIE_COBRANCA_REPRES = :OLD_ID_ESPECIE_COBRANCA_REPRES");
    UPD_Especie_Pagamento.DeleteSQL.setText(
        "DELETE FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA_REPRES = :OLD_ID_ESPECIE_COBRANCA_REPRES");
    Q_Especie_Pagamento.UpdateObject = &UPD_Especie_Pagamento;
    // Key and agent only: the minimum order is not preset here, whereas adding all the charge
    // kinds writes 1 to it.
    Q_Especie_Pagamento.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_ESPECIE_COBRANCA_REPRES").AsFloat(U_MERIX::ProximoSequencial("Merix_fin.SQ_Especie_Cobranca_Repres"));
        ds.FieldByName("CODIGO_REPRESENTANTE").AsVariant(CodigoRepresentante());
    };
    Q_Especie_Pagamento.BeforePost = [](db::Dataset& ds) {
        EspecieCobrancaAntesDeGravar(ds, F_Entidade2_Representante_Detalhe_Especie_Cobranca);
    };

    // The hook runs at each opening, long after this method has returned, so it holds its own copy
    // of the field names. Each name must be a column of the list's read statement.
    auto formato = [](db::Query& q, std::vector<const char*> campos) {
        q.AfterOpen = [campos](db::Dataset& ds) {
            // The part after the semicolon is for negative numbers. With English separators 1234.5
            // shows as 1,234.50 and -1234.5 as -1,234.50.
            for (const char* c : campos) ds.FieldByName(c).DisplayFormat = ",0.00;-,0.00";
        };
    };
    formato(Q_Linha, {"VALOR", "DESCONTO", "ACRESCIMO"});
    formato(Q_Especie_Pagamento, {"PEDIDO_MINIMO"});
}

// The line and charge-kind dialogs write the row at once; the list is read again after them.
template <class D>
void TF_Entidade2_Representante::DialogoVinculo(D*& global, D* proprio, db::Query& lista, const char* pagina,
                                                bool altera) {
    // pagina must name an entry of Vinculos, as the result is used without a test. Building the
    // page first also comes before the IsEmpty test below, which looks at this list.
    GaranteVinculo(*VinculoDe(pagina));
    if (!PreparaLista()) return;
    // Modifying needs a row to stand on; adding to an empty list is fine and goes on.
    if (altera && lista.IsEmpty()) return;
    global = proprio;  // this window's dialog
    // The BeforePost hooks of these lists read the same global, so it has to be assigned before
    // either call can post a row.
    if (altera)
        global->AlteraRegistro(lista);
    else
        global->NovoRegistro(lista);
    ReabreVinculo(*VinculoDe(pagina));
}

// The global pointer is passed by reference, so DialogoVinculo can point it at this window's own
// dialog.
void TF_Entidade2_Representante::Linha(bool altera) {
    DialogoVinculo(F_Entidade2_Representante_Detalhe_Linha, &DialogoLinha(), Q_Linha, "tsLinhas", altera);
}

// List, page name and dialog must belong together: the page name decides which list is built and
// reread, while the dialog edits the query passed beside it.
void TF_Entidade2_Representante::EspeciePagamento(bool altera) {
    DialogoVinculo(F_Entidade2_Representante_Detalhe_Especie_Cobranca, &DialogoEspecie(), Q_Especie_Pagamento,
                   "tsEspeciePagamento", altera);
}
