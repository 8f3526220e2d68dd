/*
 * Sets up the invoice window whose queries and printers the print layouts use, and fills it for
 * one batch. The constructor ties the queries to the window's database, sets the printers' pages,
 * has MontaComandos write the SQL and last runs an optional preparation hook. PreparaNotaFaturada
 * stores the batch through SelecionaNotas, resets the numbering and reopens the queries that
 * depend on it. The selection is shared through MERIX.CLAUSULA_IN: keys 0 and 1 hold invoices, key
 * 2 holds titles. SelecionaTitulos overwrites key 2, so it has to run after the batch is prepared.
 * A second hook can answer the print dialog in place of a person.
 */
#include "host/print/U_Nota_Faturada.h"
#include "host/print/ListaChaves.h"

#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

namespace {

// Holds the one hook shared by the whole process. The function-local static is built on the first
// call, so it is ready even when another static object uses it during start-up. Returning a
// reference lets SetExecuteHook assign through the same function that Execute reads.
std::function<bool()>& executeHook() {
    static std::function<bool()> hook;
    return hook;
}

// Replaces the query's text with the given lines, one Add per element. The SQL macros below expand
// to comma-separated literals, so they can stand among ordinary lines inside the braces. A comma
// forgotten between two literals makes the language join them into one line, with no blank between
// them unless one of the literals has it.
void Comando(db::Query& q, std::initializer_list<const char*> linhas) {
    q.SQL.Clear();
    for (const char* l : linhas) q.SQL.Add(l);
}

// Title renumbering of the write-back blocks: the form number followed by the old number's tail
// from its first "-" (nothing when the old number has none).
#define RENUMERA_TITULOS(CONDICAO_ADIANTAMENTO)                                                     \
    "  UPDATE MERIX_FIN.TITULO_RECEBER T ",                                                          \
        "     SET T.NUMERO_TITULO = TO_CHAR(:nota) || DECODE(INSTR(T.NUMERO_TITULO, '-'), 0, NULL, " \
        "SUBSTR(T.NUMERO_TITULO, INSTR(T.NUMERO_TITULO, '-'))) ",                                    \
        "   WHERE T.SEQUENCIAL_TITULO_RECEBER IN ( ",                                                \
        "         SELECT R.SEQUENCIAL_TITULO_RECEBER ",                                              \
        "           FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R ",                                \
        "          WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido ",                                 \
        CONDICAO_ADIANTAMENTO,                                                                       \
        "            AND (R.SEQUENCIAL_NOTA_SAIDA IS NULL OR R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)); "

// The fiscal observations of the invoice's products for the client's state, cut at TAMANHO
// characters.
#define OBSERVACAO_POR_UF(TAMANHO)                                                                  \
    "SELECT DISTINCT SUBSTR(REPLACE(G.OBSERVACAO, CHR(13), ''), 1, " #TAMANHO ") OBSERVACAO",       \
        "  FROM MERIX_MAT.ITEM_NOTA_SAIDA I, MERIX_VEN.PRODUTO P, MERIX_VEN.ITEM_GRUPO_ICMS G,",     \
        "       MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.PEDIDO PE, MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE E", \
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",                                  \
        "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",                                 \
        "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",                                       \
        "   AND G.CODIGO_GRUPO_ICMS = P.CODIGO_GRUPO_ICMS",                                         \
        "   AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",                                        \
        "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO",                    \
        "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE",             \
        "   AND G.UF = E.UF AND G.OBSERVACAO IS NOT NULL"

// The invoice's items in their order; the caller gives the quantity, weight, value, total and
// rate columns.
#define ITENS_DA_NOTA(...)                                                                          \
    "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, I.CODIGO_SITUACAO_TRIBUTARIA, P.CODIGO_UNIDADE_MEDIDA,", \
        "       (SELECT CF.CODIGO_NCM FROM MERIX_FIS.CLASSIFICACAO_FISCAL CF",                      \
        "         WHERE CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL) CODIGO_NCM,",         \
        "       I.ALIQUOTA_IPI, I.VALOR_IPI, N.TOTAL_PRODUTOS,",                                    \
        __VA_ARGS__,                                                                                \
        "       DECODE(N.TIPO_FRETE, 'C', 1, 2) TIPO_FRETE",                                         \
        "  FROM MERIX_MAT.ITEM_NOTA_SAIDA I, MERIX_VEN.PRODUTO P, MERIX_MAT.NOTA_SAIDA N",           \
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",                                  \
        "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",                                 \
        "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",                                       \
        " ORDER BY I.SEQUENCIA"


// The invoice's products' ICMS groups for the client's state and the order's category, with an
// observation (alias G), for the invoice bound as :seq_nota.
#define GRUPOS_ICMS_DA_NOTA                                                                              \
    "  FROM MERIX_MAT.ITEM_NOTA_SAIDA I, MERIX_VEN.PRODUTO P, MERIX_VEN.ITEM_GRUPO_ICMS G,",              \
        "       MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.PEDIDO PE, MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE E",    \
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :seq_nota AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA", \
        "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND G.CODIGO_GRUPO_ICMS = P.CODIGO_GRUPO_ICMS", \
        "   AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",                                               \
        "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO",                           \
        "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE",                    \
        "   AND G.UF = E.UF AND G.OBSERVACAO IS NOT NULL"

}  // namespace

// Tells the caller whether to go on printing. An installed hook decides alone; otherwise a process
// without a usable screen answers yes, and only then is a real dialog shown. The order matters,
// because an unattended run would otherwise wait for an answer that nobody can give.
bool TPrintDialog::Execute() {
    if (executeHook()) return executeHook()();
    // The cast gives null both when no application object exists and when the process runs on a
    // plain QCoreApplication, as a service or console program does. The test on app comes first in
    // the condition below, so the platform name is asked for only when there is a GUI application.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() == "offscreen" || QGuiApplication::platformName() == "minimal")
        return true;  // nobody to ask: print with the printer as it is set up
    // The printer lives only for this call and serves to feed the dialog. What the caller gets
    // back is the answer alone: true when the dialog was accepted, false when it was cancelled or
    // closed.
    QPrinter printer;
    QPrintDialog dlg(&printer);
    return dlg.exec() == QDialog::Accepted;
}

// Replaces the hook for every TPrintDialog in the process, not just for one window's dialog.
// Passing an empty function removes the hook, and Execute goes back to its own decision.
void TPrintDialog::SetExecuteHook(std::function<bool()> hook) { executeHook() = std::move(hook); }

namespace {
// Same pattern as executeHook: one process-wide function, built on first use, which the
// constructor reads and SetPreparoHost writes.
std::function<void(TF_Nota_Faturada&)>& preparoHost() {
    static std::function<void(TF_Nota_Faturada&)> preparo;
    return preparo;
}
}  // namespace

// Affects windows built after this call, because the constructor is where the hook is looked up. A
// window that already exists is not prepared again, and an empty function switches the preparation
// off for later windows.
void TF_Nota_Faturada::SetPreparoHost(std::function<void(TF_Nota_Faturada&)> preparo) {
    preparoHost() = std::move(preparo);
}

// The steps depend on each other: the database receives its connection first, the queries are then
// tied to that database, MontaComandos gives them their SQL, and the hook comes last so that it is
// handed a window with its queries and printers set up. conexao is moved from here and must not be
// used further down.
TF_Nota_Faturada::TF_Nota_Faturada(std::shared_ptr<db::Connection> conexao, QWidget* parent)
    : ui::TForm(parent, "F_Nota_Faturada") {
    setCaption("Notas Faturadas");
    BaseNotas.attach(std::move(conexao));
    // Pairs a query with its name for the loop below. Writing the type on each element lets the
    // compiler deduce one initializer list; the structure holds pointers, so copying a pair still
    // leads to the window's own query.
    struct Nome {
        db::Query* q;
        const char* nome;
    };
    // A query added to the window needs an entry in this list, or it is left without the name and
    // the database that the loop assigns.
    for (auto [q, nome] : {Nome{&Q_Nota_Fiscal, "Q_Nota_Fiscal"}, Nome{&Q_Imprime_Nota, "Q_Imprime_Nota"},
                           Nome{&Q_Item_Nota, "Q_Item_Nota"}, Nome{&Q_Item_Nota_MetodoC, "Q_Item_Nota_MetodoC"},
                           Nome{&Q_Item_Nota_Frig, "Q_Item_Nota_Frig"},
                           Nome{&Q_Item_Nota_Dulvero, "Q_Item_Nota_Dulvero"}, Nome{&Q_Fatura, "Q_Fatura"},
                           Nome{&Q_Observacao, "Q_Observacao"}, Nome{&Q_Observacao_MetodoC, "Q_Observacao_MetodoC"},
                           Nome{&Q_ObservacaoMarchant, "Q_ObservacaoMarchant"},
                           Nome{&Q_VerificaMarchant, "Q_VerificaMarchant"},
                           Nome{&Q_VerificaDistribuicao, "Q_VerificaDistribuicao"}, Nome{&Q_Frete, "Q_Frete"},
                           Nome{&Q_Parametros, "Q_Parametros"}, Nome{&Q_PesoNota, "Q_PesoNota"},
                           Nome{&Q_Atualiza_Nota, "Q_Atualiza_Nota"}, Nome{&Q_Atualiza_NotaC, "Q_Atualiza_NotaC"},
                           Nome{&Q_Atualiza_Titulo, "Q_Atualiza_Titulo"}, Nome{&Q_Resumo, "Q_Resumo"},
                           Nome{&Q_VerificaPauta, "Q_VerificaPauta"},
                           Nome{&Q_Item_Nota_Pexaron, "Q_Item_Nota_Pexaron"},
                           Nome{&Q_Item_Nota_Geral, "Q_Item_Nota_Geral"},
                           Nome{&Q_VerificaReducao, "Q_VerificaReducao"},
                           Nome{&Q_Impressao_Duplicata, "Q_Impressao_Duplicata"},
                           Nome{&Q_Impressao_Duplicata_Brivonel, "Q_Impressao_Duplicata_Brivonel"},
                           Nome{&Q_Duplicata_Marchant, "Q_Duplicata_Marchant"},
                           Nome{&Q_Titulo_Observacao, "Q_Titulo_Observacao"},
                           Nome{&Q_PesquisaEmpresa, "Q_PesquisaEmpresa"}, Nome{&Q_Item_Pedido, "Q_Item_Pedido"},
                           Nome{&Q_TituloNota, "Q_TituloNota"}, Nome{&Q_Obs_Brivo, "Q_Obs_Brivo"}}) {
        q->Name = nome;
        q->DatabaseObject = &BaseNotas;
    }
    // The destructor walks the same Impressoras() list to clear these parents again. The two loops
    // have to cover the same printers, since a printer that is a member must not be left for Qt to
    // delete as a child.
    for (auto* rd : Impressoras()) rd->setParent(this);
    // The design values of the window's printers.
    RDprint.TamanhoQteLinhas = 72;
    // With 72 lines at six per inch the page is 12 inches high, and 170 columns at 20 characters
    // per inch take 8.5 inches. A change to the line count, the columns or the pitch changes the
    // form size that the layouts print on.
    RDprint.TamanhoQteColunas = 170;
    RDprint.TamanhoQteLPP = print::Seis;
    RDprint.FonteTamanhoPadrao = print::S20cpp;
    // These two share one setting: 66 lines at six per inch make 11 inches, and 80 columns at 12
    // characters per inch take about 6.7 inches.
    for (print::TRDprint* rd : {&RDprint2, &RDprint3}) {
        rd->TamanhoQteLinhas = 66;
        rd->TamanhoQteColunas = 80;
        rd->TamanhoQteLPP = print::Seis;
        rd->FonteTamanhoPadrao = print::S12cpp;
        rd->PortaComunicacao = "LPT1";
        rd->UsaGerenciadorImpr = true;
    }
    // A shorter form than the others: 36 lines at six per inch are 6 inches, and 90 columns at 10
    // characters per inch are 9 inches.
    RDPrintDup.TamanhoQteLinhas = 36;
    RDPrintDup.TamanhoQteColunas = 90;
    RDPrintDup.TamanhoQteLPP = print::Seis;
    RDPrintDup.FonteTamanhoPadrao = print::S10cpp;
    // Runs after the loop that set DatabaseObject, and before DoCreate and the hook, so both find
    // the SQL texts in place.
    MontaComandos();
    DoCreate();
    // The empty test is needed because calling an empty std::function throws. The hook receives
    // the window while its constructor is still running, so it may use the members but must not
    // keep the reference longer than the window lives.
    if (preparoHost()) preparoHost()(*this);
}

TF_Nota_Faturada::~TF_Nota_Faturada() {
    // The printers are members: take them out of Qt's ownership before QObject deletes children.
    for (auto* rd : Impressoras()) rd->setParent(nullptr);
}

// Writes the SQL of the window's queries in Oracle's dialect and opens none of them. Three texts
// are also kept as strings: SQLBase, SQLItensNota and SQLBaseDuplicata. The order counts in one
// place: Q_Item_Nota_Geral and Q_Item_Nota_Pexaron embed the text of Q_Item_Nota_Frig, so that one
// has to be written first. The column aliases and parameter names are what the users of a query
// refer to, so renaming one here breaks them at run time, not at compile time.
void TF_Nota_Faturada::MontaComandos() {
    // One row per invoice with its order, client, carrier and category. The text stops inside the
    // WHERE clause with no selection and no ORDER BY, so a further "AND ..." can be appended,
    // starting with a blank or a new line. Operation, carrier and category are outer joined and
    // may be missing; order, client and entity must exist or the invoice drops out. State 'EX'
    // empties the client's tax number, state and registration. A freight type other than 'C', null
    // included, gives '2'.
    SQLBase =
        "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.NOTA_SAIDA,\n"
        "       NOTA_SAIDA.SITUACAO, NOTA_SAIDA.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO,\n"
        "       PEDIDO.SEQUENCIAL_ROMANEIO, PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA_PEDIDO_NOTA,\n"
        "       NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO, NATUREZA_OPERACAO.DESCRICAO DESCRICAO_NATUREZA_OPERACAO,\n"
        "       CLIENTE.RAZAO_SOCIAL NOME_CLIENTE, ENTIDADE.NOME NOME_ENTIDADE_CLIENTE, ENTIDADE.TIPO_PESSOA,\n"
        "       DECODE(ENTIDADE.UF, 'EX', NULL, ENTIDADE.CGC_CPF) CGC_CLIENTE,\n"
        "       NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA,\n"
        "       ENTIDADE.ENDERECO || DECODE(ENTIDADE.NUMERO, NULL, NULL, ', ' || ENTIDADE.NUMERO) ENDERECO_CLIENTE,\n"
        "       ENTIDADE.BAIRRO BAIRRO_CLIENTE, ENTIDADE.CEP CEP_CLIENTE, ENTIDADE.CIDADE CIDADE_CLIENTE,\n"
        "       ENTIDADE.FONE FONE_CLIENTE, DECODE(ENTIDADE.UF, 'EX', NULL, ENTIDADE.UF) UF_CLIENTE,\n"
        "       DECODE(ENTIDADE.UF, 'EX', NULL, ENTIDADE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,\n"
        "       NVL(CATEGORIA_PEDIDO.VALIDA_SUFRAMA, 0) VALIDA_SUFRAMA, CLIENTE.SUFRAMA, CLIENTE.DATA_VALIDADE_SUFRAMA,\n"
        "       NOTA_SAIDA.BASE_ICMS, NOTA_SAIDA.IMPOSTO_ICMS, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.FRETE,\n"
        "       NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.VALOR_TOTAL_IPI, NOTA_SAIDA.VALOR_TOTAL,\n"
        "       PEDIDO.DESCONTO_PROMOCIONAL, NVL(NATUREZA_OPERACAO.DESTACA_ICMS, 1) DESTACA_ICMS,\n"
        "       NVL(CATEGORIA_PEDIDO.CATEGORIA_SEROSA, 0) CATEGORIA_SEROSA,\n"
        "       NVL(CATEGORIA_PEDIDO.CALCULA_ICMS_SOBRE_FRETE, 0) CALCULA_ICMS_SOBRE_FRETE,\n"
        "       PEDIDO.SEQUENCIAL_REGIAO_VENDA, PEDIDO.DATA_EMISSAO DATA_PEDIDO,\n"
        "       TRANSP.NOME RAZAO_SOCIAL_TRANSPORTADORA, DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
        "       NOTA_SAIDA.PLACA_VEICULO, TRANSP.CGC_CPF CGC_TRANSPORTADORA,\n"
        "       TRANSP.ENDERECO ENDERECO_TRANSPORTADORA, TRANSP.CIDADE CIDADE_TRANSPORTADORA,\n"
        "       TRANSP.UF UF_TRANSPORTADORA, TRANSP.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
        "       NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA,\n"
        "       NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.SELO_FISCAL,\n"
        "       NOTA_SAIDA.OBSERVACOES, NOTA_SAIDA.OBSERVACOES_CORPO,\n"
        "       CATEGORIA_PEDIDO.SERIE SERIE_CATEGORIA, CATEGORIA_PEDIDO.ESPECIE ESPECIE_CATEGORIA,\n"
        "       TO_CHAR(NOTA_SAIDA.DATA_SAIDA, 'HH24:MI') HORA_SAIDA, NOTA_SAIDA.BASE_ICMS_SUBSTITUICAO,\n"
        "       NOTA_SAIDA.IMPOSTO_ICMS_SUBSTITUICAO, TRANSP.TIPO_PESSOA TIPO_PESSOA_TRANSP,\n"
        "       NOTA_SAIDA.ESPECIE, PEDIDO.ORDEM_CARREGAMENTO, (SELECT MIN(P2.ORDEM_CARREGAMENTO)\n"
        "          FROM MERIX_VEN.PEDIDO P2 WHERE P2.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO) MENOR_ORDEM_CARREGAMENTO,\n"
        "       (SELECT L.NOME FROM MERIX_FIN.LOCAL_ENTREGA L\n"
        "         WHERE L.SEQUENCIAL_LOCAL_ENTREGA = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA) FILIAL_LOCAL_ENTREGA,\n"
        "       NVL(PEDIDO.VENDA_ORGAO_PUBLICO, 0) VENDA_ORGAO_PUBLICO, PEDIDO.CODIGO_REPRESENTANTE,\n"
        "       (SELECT R.NOME_FANTASIA FROM MERIX_FIN.REPRESENTANTE R\n"
        "         WHERE R.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE) NOME_FANTASIA_REPRESENTANTE,\n"
        "       (SELECT R.FONE FROM MERIX_FIN.REPRESENTANTE R\n"
        "         WHERE R.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE) FONE_REPRESENTANTE,\n"
        "       CLIENTE.NOME_FANTAZIA, ENTIDADE.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE\n"
        "  FROM MERIX_MAT.NOTA_SAIDA, MERIX_VEN.PEDIDO, MERIX_FIN.CLIENTE, MERIX_VEN.ENTIDADE,\n"
        "       MERIX_FIS.NATUREZA_OPERACAO, MERIX_VEN.TRANSPORTADORA, MERIX_VEN.ENTIDADE TRANSP,\n"
        "       MERIX_VEN.CATEGORIA_PEDIDO\n"
        " WHERE PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
        "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
        "   AND ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
        "   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO\n"
        "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA(+) = NOTA_SAIDA.CODIGO_TRANSPORTADORA\n"
        "   AND TRANSP.ID_ENTIDADE(+) = TRANSPORTADORA.ID_ENTIDADE\n"
        "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO(+) = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO";

    // Starts as the unrestricted text, which covers the invoices of the whole table and not just
    // the selected ones. Because the query is read forward only, a reader that needs a value from
    // an earlier invoice has to keep it itself.
    Q_Imprime_Nota.SQL.setText(SQLBase);
    // The layouts read the invoices once, first to last: a batch of any size holds the invoice
    // being printed, not every invoice printed before it.
    Q_Imprime_Nota.UniDirectional = true;

    // Lists the batch stored under key 0 in invoice number order. The order is outer joined, so an
    // invoice without one stays in the list with a null SEQUENCIAL_ROMANEIO, whereas an invoice
    // whose company is not found disappears. The selection is read when the query opens, so a new
    // batch shows only after closing and reopening, as PreparaNotaFaturada does.
    Comando(Q_Nota_Fiscal,
            {"SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.NOTA_SAIDA,",
             "       NOTA_SAIDA.SITUACAO, EMPRESA.SIF, EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,",
             "       PEDIDO.SEQUENCIAL_ROMANEIO",
             "  FROM MERIX_MAT.NOTA_SAIDA, MERIX_FIS.EMPRESA, MERIX_VEN.PEDIDO",
             " WHERE EMPRESA.CODIGO_EMPRESA = NOTA_SAIDA.CODIGO_EMPRESA",
             "   AND PEDIDO.SEQUENCIAL_PEDIDO(+) = NOTA_SAIDA.SEQUENCIAL_PEDIDO",
             "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)",
             " ORDER BY NOTA_SAIDA.NOTA_SAIDA"});

    // Uses the item totals as stored. TOTAL_PRODUTOS belongs to the invoice and repeats on each
    // item row, so it must not be added up. The NCM code comes from a subquery, which keeps an
    // item whose product has no classification and leaves the code null; an item without its
    // product is dropped by the join.
    Comando(Q_Item_Nota,
            {ITENS_DA_NOTA("       I.QUANTIDADE, I.PESO_LIQUIDO, I.VALOR_UNITARIO, I.TOTAL_ITEM, I.ALIQUOTA_ICMS,")});
    // A copy taken at this moment: giving Q_Item_Nota another command later leaves this text as it
    // is. It still contains the parameter :sequencial_nota_saida, which has to be bound wherever
    // the text is used.
    SQLItensNota = Q_Item_Nota.SQL.Text();

    // Billing by units: the item total is quantity times unit value.
    Comando(Q_Item_Nota_MetodoC,
            {ITENS_DA_NOTA("       I.QUANTIDADE, I.PESO_LIQUIDO, I.VALOR_UNITARIO,",
                           "       ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2) TOTAL_ITEM, I.ALIQUOTA_ICMS,")});

    // Products (kind 1), then the invoice's other rows by kind: discounts (2), seal (3), body
    // observation (4 to 6), the company's delivery-place note (7), the delivery place (8, 9), the
    // SUFRAMA discount of a category that validates SUFRAMA (10), ICMS waiver (11), PIS and Cofins
    // SUFRAMA discounts (12, 13). Rows 4 to 13 are body text (OBSERVACAO_CORPO).
    Comando(Q_Item_Nota_Frig,
            {"SELECT * FROM (",
             "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_CLASSIFICACAO, I.CODIGO_SITUACAO_TRIBUTARIA,",
             "       P.CODIGO_UNIDADE_MEDIDA, I.PESO_LIQUIDO, I.VALOR_UNITARIO, I.TOTAL_ITEM, I.ALIQUOTA_ICMS,",
             "       0 DESCONTO_SUFRAMA, NULL OBSERVACAO_CORPO, DECODE(N.TIPO_FRETE, 'C', 1, 2) TIPO_FRETE,",
             "       1 TIPO_LINHA, I.SEQUENCIA, I.QUANTIDADE, I.CODIGO_UNIDADE_MEDIDA_FATURAM, I.SEQUENCIAL_PRODUTO,",
             "       I.ALIQUOTA_IPI, I.VALOR_IPI",
             "  FROM MERIX_MAT.ITEM_NOTA_SAIDA I, MERIX_VEN.PRODUTO P, MERIX_MAT.NOTA_SAIDA N",
             " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
             "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
             "UNION ALL",
             "SELECT NULL, DECODE(D.TIPO_DESCONTO, 'PR', 'DESCONTO PROMOCIONAL.....:  ', 'DESCONTO CONCEDIDO.......:  ')",
             "       || TO_CHAR(D.PERCENTUAL) || '%', NULL, NULL, NULL, 0, 0, D.VALOR, NULL, 0, NULL,",
             "       DECODE(N.TIPO_FRETE, 'C', 1, 2), 2, 0, 0, NULL, NULL, NULL, NULL",
             "  FROM MERIX_MAT.DESCONTO_NOTA_SAIDA D, MERIX_MAT.NOTA_SAIDA N",
             " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "   AND N.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA",
             "   AND D.TIPO_DESCONTO NOT IN ('ES', 'SF', 'IC', 'SP', 'SC')",
             "UNION ALL",
             "SELECT NULL, 'NUMERO DO LACRE..........:  ' || R.NUMERO_LACRE, NULL, NULL, NULL, 0, 0, 0, NULL, 0, NULL,",
             "       DECODE(N.TIPO_FRETE, 'C', 1, 2), 3, 0, 0, NULL, NULL, NULL, NULL",
             "  FROM MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.PEDIDO PE, MERIX_VEN.ROMANEIO R",
             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "   AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
             "   AND R.SEQUENCIAL_ROMANEIO = PE.SEQUENCIAL_ROMANEIO",
             "   AND R.NUMERO_LACRE IS NOT NULL AND R.NUMERO_LACRE <> '0'",
             "UNION ALL",
             "SELECT NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL, 0, SUBSTR(N.OBSERVACOES_CORPO, K.INICIO, 130),",
             "       DECODE(N.TIPO_FRETE, 'C', 1, 2), K.TIPO_LINHA, 0, 0, NULL, NULL, NULL, NULL",
             "  FROM MERIX_MAT.NOTA_SAIDA N,",
             "       (SELECT 1 INICIO, 4 TIPO_LINHA FROM DUAL UNION ALL SELECT 131, 5 FROM DUAL",
             "        UNION ALL SELECT 261, 6 FROM DUAL) K",
             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "   AND SUBSTR(N.OBSERVACOES_CORPO, K.INICIO, 130) IS NOT NULL",
             "UNION ALL",
             "SELECT NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL, 0, SUBSTR(PA.OBSERVACAO_LOCAL_ENTREGA, 1, 80),",
             "       DECODE(N.TIPO_FRETE, 'C', 1, 2), 7, 0, 0, NULL, NULL, NULL, NULL",
             "  FROM MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.PEDIDO PE, MERIX_VEN.PARAMETROS PA",
             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "   AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND PE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL",
             "   AND PA.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND PA.OBSERVACAO_LOCAL_ENTREGA IS NOT NULL",
             "UNION ALL",
             "SELECT NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL, 0,",
             "       DECODE(K.TIPO_LINHA, 8, L.NOME || ' - ' || L.ENDERECO,",
             "              L.BAIRRO || ' - ' || L.CIDADE || ' - ' || L.CEP || ' - ' || L.UF),",
             "       DECODE(N.TIPO_FRETE, 'C', 1, 2), K.TIPO_LINHA, 0, 0, NULL, NULL, NULL, NULL",
             "  FROM MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.PEDIDO PE, MERIX_FIN.LOCAL_ENTREGA L,",
             "       (SELECT 8 TIPO_LINHA FROM DUAL UNION ALL SELECT 9 FROM DUAL) K",
             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "   AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
             "   AND L.SEQUENCIAL_LOCAL_ENTREGA = PE.SEQUENCIAL_LOCAL_ENTREGA",
             "UNION ALL",
             "SELECT NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL, D.VALOR, 'Desconto Referente ICMS Suframa',",
             "       DECODE(N.TIPO_FRETE, 'C', 1, 2), 10, 0, 0, NULL, NULL, NULL, NULL",
             "  FROM MERIX_MAT.DESCONTO_NOTA_SAIDA D, MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.CLIENTE C,",
             "       MERIX_VEN.PEDIDO PE, MERIX_VEN.CATEGORIA_PEDIDO CP",
             " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "   AND N.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA",
             "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
             "   AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
             "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO AND NVL(CP.VALIDA_SUFRAMA, 0) <> 0",
             "   AND D.TIPO_DESCONTO = 'SF'",
             "   AND C.SUFRAMA IS NOT NULL AND N.DATA_EMISSAO <= C.DATA_VALIDADE_SUFRAMA",
             "UNION ALL",
             "SELECT NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL, D.VALOR,",
             "       DECODE(D.TIPO_DESCONTO, 'SP', 'DESCONTO PIS SUFRAMA.....:  ', 'DESCONTO COFINS SUFRAMA..:  ')",
             "       || TO_CHAR(D.PERCENTUAL) || '%',",
             "       DECODE(N.TIPO_FRETE, 'C', 1, 2), DECODE(D.TIPO_DESCONTO, 'SP', 12, 13), 0, 0, NULL, NULL, NULL, NULL",
             "  FROM MERIX_MAT.DESCONTO_NOTA_SAIDA D, MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.CLIENTE C",
             " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "   AND N.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA",
             "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
             "   AND D.TIPO_DESCONTO IN ('SP', 'SC')",
             "   AND C.SUFRAMA IS NOT NULL AND N.DATA_EMISSAO <= C.DATA_VALIDADE_SUFRAMA",
             "UNION ALL",
             "SELECT NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL, 0, 'ICMS DISPENSADO',",
             "       DECODE(N.TIPO_FRETE, 'C', 1, 2), 11, 0, 0, NULL, NULL, NULL, NULL",
             "  FROM MERIX_MAT.DESCONTO_NOTA_SAIDA D, MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.CLIENTE C",
             " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "   AND N.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA",
             "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
             "   AND D.TIPO_DESCONTO = 'SF'",
             "   AND C.SUFRAMA IS NOT NULL AND N.DATA_EMISSAO <= C.DATA_VALIDADE_SUFRAMA",
             ") ORDER BY CODIGO_PRODUTO, TIPO_LINHA, SEQUENCIA"});

    // The same rows with their kind as TIPO; Pexaron's also give a product row its fiscal operation.
    Q_Item_Nota_Geral.SQL.setText("SELECT F.*, F.TIPO_LINHA TIPO FROM (\n" + Q_Item_Nota_Frig.SQL.Text() +
                                  "\n) F ORDER BY F.CODIGO_PRODUTO, F.TIPO_LINHA, F.SEQUENCIA");
    // The outer WHERE picks a single invoice row, so the join adds a column without multiplying
    // the item rows. The same parameter name serves the inner text and the outer condition. Rows
    // without a product code get no fiscal operation. The sort is repeated outside because the
    // order of a subquery is not guaranteed to survive a join. Oracle puts nulls last, so products
    // come first by code, and the discount and text rows follow by kind.
    Q_Item_Nota_Pexaron.SQL.setText(
        "SELECT F.*, F.TIPO_LINHA TIPO,\n"
        "       DECODE(F.CODIGO_PRODUTO, NULL, NULL, TO_CHAR(N.CODIGO_NATUREZA_OPERACAO)) CODIGO_NATUREZA_OPERACAO\n"
        "  FROM (\n" +
        Q_Item_Nota_Frig.SQL.Text() +
        "\n) F, MERIX_MAT.NOTA_SAIDA N\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY F.CODIGO_PRODUTO, F.TIPO_LINHA, F.SEQUENCIA");

    // Products in the order of the order's items, then the discounts, then the ICMS observations of
    // the products' groups for the client's state and the order's category.
    Comando(Q_Item_Nota_Dulvero,
            {"SELECT * FROM (",
             "SELECT I.ID_ITEM_SAIDA_PRODUTO,",
             "       (SELECT MAX('(' || G.CODIGO_GRUPO_ICMS || ')') FROM MERIX_VEN.ITEM_GRUPO_ICMS G",
             "         WHERE G.CODIGO_GRUPO_ICMS = P.CODIGO_GRUPO_ICMS AND G.UF = E.UF",
             "           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO",
             "           AND G.OBSERVACAO IS NOT NULL) CODIGO_GRUPO,",
             "       P.CODIGO_PRODUTO, P.DESCRICAO NOME_PRODUTO, I.QUANTIDADE, I.CODIGO_SITUACAO_TRIBUTARIA,",
             "       P.CODIGO_UNIDADE_MEDIDA, I.PESO_LIQUIDO,",
             "       ROUND(I.VALOR_UNITARIO * (1 - NVL(I.PERCENTUAL_DESCONTO, 0) / 100), 4) VALOR_UNITARIO,",
             "       ROUND(I.PESO_LIQUIDO * ROUND(I.VALOR_UNITARIO * (1 - NVL(I.PERCENTUAL_DESCONTO, 0) / 100), 4), 2)",
             "         VALOR_TOTAL_PRODUTO,",
             "       I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI, NULL OBSERVACAO, 1 ORDEM, I.SEQUENCIA",
             "  FROM MERIX_MAT.ITEM_NOTA_SAIDA I, MERIX_VEN.PRODUTO P, MERIX_MAT.NOTA_SAIDA N,",
             "       MERIX_VEN.PEDIDO PE, MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE E",
             " WHERE I.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
             "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
             "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
             "   AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
             "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE",
             "UNION ALL",
             "SELECT 0, NULL, NULL,",
             "       DECODE(D.TIPO_DESCONTO, 'PR', 'DESCONTO PROMOCIONAL', 'DESCONTO CONCEDIDO'),",
             "       NULL, NULL, NULL, NULL, NULL, D.VALOR, NULL, NULL, NULL, NULL, 2, 0",
             "  FROM MERIX_MAT.DESCONTO_NOTA_SAIDA D",
             " WHERE D.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
             "   AND D.TIPO_DESCONTO NOT IN ('ES', 'SF', 'IC', 'SP', 'SC')",
             "UNION ALL",
             "SELECT DISTINCT 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,",
             "       '(' || G.CODIGO_GRUPO_ICMS || ') ' || G.OBSERVACAO, 3, G.CODIGO_GRUPO_ICMS",
             "  FROM MERIX_MAT.ITEM_NOTA_SAIDA I, MERIX_VEN.PRODUTO P, MERIX_MAT.NOTA_SAIDA N,",
             "       MERIX_VEN.PEDIDO PE, MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE E, MERIX_VEN.ITEM_GRUPO_ICMS G",
             " WHERE I.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
             "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
             "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
             "   AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
             "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE",
             "   AND G.CODIGO_GRUPO_ICMS = P.CODIGO_GRUPO_ICMS AND G.UF = E.UF",
             "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO",
             "   AND G.OBSERVACAO IS NOT NULL",
             ") ORDER BY ORDEM, SEQUENCIA"});

    // Titles of the invoice's order tied to this invoice or to none.
    Comando(Q_Fatura,
            {"SELECT T.NUMERO_TITULO, T.VALOR,",
             "       DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO",
             "  FROM MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
             "       MERIX_FIN.TITULO_RECEBER T, MERIX_FIN.ESPECIE_COBRANCA E",
             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :Sequencial_Nota_Saida",
             "   AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
             "   AND (R.SEQUENCIAL_NOTA_SAIDA IS NULL OR R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)",
             "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
             "   AND E.ID_ESPECIE_COBRANCA(+) = T.ID_ESPECIE_COBRANCA",
             " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"});

    // This query has no standing command. Whoever uses it has to supply the SQL before opening it,
    // and must not count on a text left there by an earlier use.
    Q_Observacao.SQL.Clear();

    // The length is turned into text by the macro's # operator, so it has to be written as a plain
    // number; a constant's name would land in the SQL as that name. Carriage returns are removed
    // before the cut and do not count towards the 450 characters, while line feeds remain and do
    // count.
    Comando(Q_Observacao_MetodoC, {OBSERVACAO_POR_UF(450)});
    // DISTINCT compares the text after the cut, so two observations that differ only beyond
    // character 145 come out as one row here, though Q_Observacao_MetodoC can still return both.
    Comando(Q_ObservacaoMarchant, {OBSERVACAO_POR_UF(145)});

    // Orders of the shipment whose sales agent has commission type 3 (a cattle dealer's).
    Comando(Q_VerificaMarchant,
            {"SELECT COUNT(*) QUANTIDADE",
             "  FROM MERIX_VEN.PEDIDO PE, MERIX_FIN.REPRESENTANTE R",
             " WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
             "   AND R.CODIGO_REPRESENTANTE = PE.CODIGO_REPRESENTANTE AND R.ID_TIPO_COMISSAO = 3"});
    // Orders of the shipment whose client is a distributor.
    Comando(Q_VerificaDistribuicao,
            {"SELECT COUNT(*) QUANTIDADE",
             "  FROM MERIX_VEN.PEDIDO PE, MERIX_FIN.CLIENTE C, MERIX_FIN.TIPO_CLIENTE T",
             " WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
             "   AND C.CODIGO_CLIENTE = PE.CODIGO_CLIENTE",
             "   AND T.CODIGO_TIPO_CLIENTE = C.CODIGO_TIPO_CLIENTE AND T.DISTRIBUIDOR = 1"});

    // The freight value and its rate come from the invoice; the price table only decides whether
    // there is a row. It is matched by the company, the city of the client's entity and the
    // freight type given in :TIPO_FRETE, so no matching price means an empty result even when the
    // invoice has freight. Should several prices match, the same invoice value repeats, and adding
    // the rows up would count it more than once.
    Comando(Q_Frete,
            {"SELECT N.FRETE, N.ALIQUOTA_FRETE ALIQUOTA_ICMS, F.TIPO_FRETE",
             "  FROM MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE E, MERIX_PEC.PRECO_FRETE F",
             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE",
             "   AND F.CODIGO_CIDADE = E.CODIGO_CIDADE AND F.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
             "   AND F.TIPO_FRETE = :TIPO_FRETE"});

    // Selecting every column means a new column of the table is available here without a change,
    // but a renamed one fails only when a reader asks for it. A company without a parameter row
    // gives an empty result. PreparaNotaFaturada binds the company and keeps the query open.
    Comando(Q_Parametros, {"SELECT * FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});

    // Gross weight is the net weight plus the packaging weight times the quantity: 100 net, 0.5
    // per package and 10 packages give 105. A product without a packaging weight counts as 0
    // through NVL; without it the null would take the item's net weight out of the gross sum too.
    // An invoice with no items still returns one row, with both sums null, so testing for an empty
    // result does not detect that case.
    Comando(Q_PesoNota,
            {"SELECT SUM(I.PESO_LIQUIDO) PESO_LIQUIDO,",
             "       SUM(I.PESO_LIQUIDO + NVL(P.PESO_EMBALAGEM, 0) * I.QUANTIDADE) PESO_BRUTO",
             "  FROM MERIX_MAT.ITEM_NOTA_SAIDA I, MERIX_VEN.PRODUTO P",
             " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"});

    // Records a printed invoice in one PL/SQL block: status 'I', series '1' and the form number,
    // the print date on the order, the title numbers, and the company's last number. That last
    // number is set to :nota, not increased by one, so the caller decides the numbering. An UPDATE
    // that fails leaves the block before the COMMIT. The COMMIT also ends a transaction already
    // open on this connection, making earlier pending changes permanent. Only titles related with
    // TITULO_ADIANTAMENTO = 0 are renumbered.
    Comando(Q_Atualiza_Nota,
            {"BEGIN",
             "  UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = :nota",
             "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;",
             "  UPDATE MERIX_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;",
             RENUMERA_TITULOS("            AND R.TITULO_ADIANTAMENTO = 0 "),
             "  UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota WHERE CODIGO_EMPRESA = :empresa;",
             "  COMMIT;",
             "END;"});

    // Differs from Q_Atualiza_Nota in three ways. Series and kind come from :serie and :especie
    // and so have to be bound as well; the blank passed to the macro leaves out the
    // TITULO_ADIANTAMENTO condition, so those titles are renumbered too; and the invoice's entries
    // in CONTA_CORRENTE_ENTIDADE receive the number as their document. There the IS NULL test is
    // needed because in SQL a null is not "different" from a number, and entries still without a
    // document would be skipped.
    Comando(Q_Atualiza_NotaC,
            {"BEGIN",
             "  UPDATE MERIX_MAT.NOTA_SAIDA",
             "     SET SITUACAO = 'I', SERIE = :serie, ESPECIE = :especie, NOTA_SAIDA = :nota",
             "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;",
             "  UPDATE MERIX_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;",
             RENUMERA_TITULOS(" "),
             "  UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota WHERE CODIGO_EMPRESA = :empresa;",
             "  UPDATE MERIX_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = TO_CHAR(:nota)",
             "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "     AND (DOCUMENTO IS NULL OR DOCUMENTO <> TO_CHAR(:nota));",
             "  COMMIT;",
             "END;"});

    // Renumbers the titles and nothing else, with its own COMMIT. It needs :nota,
    // :sequencial_pedido and :sequencial_nota_saida. With :nota 5010, title "4987-2" becomes
    // "5010-2" and "4987" becomes "5010". The tail starts at the first "-", so "4987-A-2" becomes
    // "5010-A-2". Running it again with the same number leaves the titles as they are.
    Comando(Q_Atualiza_Titulo, {"BEGIN", RENUMERA_TITULOS(" "), "  COMMIT;", "END;"});

    // Duplicates: the titles of charging kind 'CA' of the invoices (alias nf) with their
    // client's address; the due date is the original one when the kind prints that.
    SQLBaseDuplicata =
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, NF.DATA_EMISSAO, T.NUMERO_TITULO,\n"
        "       DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,\n"
        "       T.VALOR, NF.NOTA_SAIDA, C.RAZAO_SOCIAL,\n"
        "       EN.ENDERECO || DECODE(EN.NUMERO, NULL, NULL, ', ' || EN.NUMERO) ENDERECO, EN.CEP, EN.CGC_CPF CGC,\n"
        "       EN.INSCRICAO_ESTADUAL, NVL(CI.DESCRICAO, EN.CIDADE) DESCRICAO, NVL(CI.UF, EN.UF) UF, EN.BAIRRO\n"
        "  FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.TITULO_RECEBER T, MERIX_MAT.NOTA_SAIDA NF,\n"
        "       MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE EN, MERIX_FIN.CIDADE CI, MERIX_FIN.ESPECIE_COBRANCA E\n"
        " WHERE R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO\n"
        "   AND (R.SEQUENCIAL_NOTA_SAIDA IS NULL OR R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA)\n"
        "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        "   AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CA'\n"
        "   AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE AND EN.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "   AND CI.CODIGO(+) = EN.CODIGO_CIDADE";
    // Begins with the unrestricted text, which ends inside its WHERE clause without an order;
    // conditions added to it have to use the alias NF for the invoice. The charging kind is a
    // plain join here, so a title without one is left out, while the Brivonel query below outer
    // joins it and keeps such titles.
    Q_Impressao_Duplicata.SQL.setText(SQLBaseDuplicata);

    // The client's charging address, each part falling back to the main address.
#define COBRANCA_CLIENTE                                                                            \
    "       NVL(C.ENDERECO_COBRANCA || DECODE(C.NUMERO_COBRANCA, NULL, NULL, ', ' || C.NUMERO_COBRANCA),", \
        "           EN.ENDERECO || DECODE(EN.NUMERO, NULL, NULL, ', ' || EN.NUMERO)) ENDERECO_COBRANCA,",  \
        "       NVL(C.CIDADE_COBRANCA, EN.CIDADE) PRACA_PAGAMENTO, NVL(C.UF_COBRANCA, EN.UF) UF_COBRANCA,",  \
        "       NVL(C.CEP_COBRANCA, EN.CEP) CEP_COBRANCA"
    // Brivonel: every title of the invoices under key 1, with the invoice's total.
    Comando(Q_Impressao_Duplicata_Brivonel,
            {"SELECT T.SEQUENCIAL_TITULO_RECEBER, NF.DATA_EMISSAO, T.NUMERO_TITULO,",
             "       DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,",
             "       T.VALOR VALOR_DUPLICATA, NF.VALOR_TOTAL VALOR_NOTA_SAIDA, NF.NOTA_SAIDA, T.DESCONTO, T.DATA_DESCONTO,",
             "       T.MORA_DIARIA, C.RAZAO_SOCIAL, EN.TIPO_PESSOA, EN.CGC_CPF CGC, EN.INSCRICAO_ESTADUAL,",
             COBRANCA_CLIENTE,
             "  FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.TITULO_RECEBER T, MERIX_MAT.NOTA_SAIDA NF,",
             "       MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE EN, MERIX_FIN.ESPECIE_COBRANCA E",
             " WHERE R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO",
             "   AND (R.SEQUENCIAL_NOTA_SAIDA IS NULL OR R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA)",
             "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
             "   AND E.ID_ESPECIE_COBRANCA(+) = T.ID_ESPECIE_COBRANCA",
             "   AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE AND EN.ID_ENTIDADE = C.ID_ENTIDADE",
             "   AND NF.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 1)",
             " ORDER BY NF.NOTA_SAIDA, T.NUMERO_TITULO"});

    // A cattle dealer's shipment has no titles of its own: one duplicate per invoice for its total,
    // numbered as the invoice with "-1", due at sight. Its columns serve every duplicate layout.
    Comando(Q_Duplicata_Marchant,
            {"SELECT 0 SEQUENCIAL_TITULO_RECEBER, NF.DATA_EMISSAO, TO_CHAR(NF.NOTA_SAIDA) || '-1' NUMERO_TITULO,",
             "       NF.DATA_EMISSAO DATA_VENCIMENTO, NF.VALOR_TOTAL VALOR, NF.VALOR_TOTAL VALOR_DUPLICATA,",
             "       NF.VALOR_TOTAL VALOR_NOTA_SAIDA, NF.NOTA_SAIDA, 0 DESCONTO, NULL DATA_DESCONTO, 0 MORA_DIARIA,",
             "       C.RAZAO_SOCIAL, EN.TIPO_PESSOA, EN.ENDERECO || DECODE(EN.NUMERO, NULL, NULL, ', ' || EN.NUMERO) ENDERECO,",
             "       EN.CEP, EN.CGC_CPF CGC, EN.INSCRICAO_ESTADUAL, EN.CIDADE DESCRICAO, EN.UF, EN.BAIRRO,",
             COBRANCA_CLIENTE,
             "  FROM MERIX_MAT.NOTA_SAIDA NF, MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE EN",
             " WHERE C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE AND EN.ID_ENTIDADE = C.ID_ENTIDADE"});
#undef COBRANCA_CLIENTE

    // The invoice's ICMS lines (tax 1, own operation 1), one per distinct operation, base, rate
    // and tax; the operation code as text (a decimal only when it has one).
    Comando(Q_Resumo,
            {"SELECT DISTINCT TO_CHAR(T.CODIGO_NATUREZA_OPERACAO) CODIGO_NATUREZA_OPERACAO, T.BASE_CALCULO,",
             "       T.ALIQUOTA, T.IMPOSTO_DEBITADO, SUBSTR(T.OBSERVACOES, 1, 20) OBSERVACAO",
             "  FROM MERIX_FIS.TRIBUTACAO_SAIDA T",
             " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
             "   AND T.TIPO_IMPOSTO = 1 AND T.TIPO_TRIBUTACAO = 1",
             " ORDER BY 1, 2"});

    // A product's ICMS rate and base reduction in its group, for the order's client state and category.
    Comando(Q_VerificaReducao,
            {"SELECT G.ALIQUOTA aliquota, G.REDUCAO reducao",
             "  FROM MERIX_VEN.PEDIDO PE, MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE E, MERIX_VEN.PRODUTO P,",
             "       MERIX_VEN.ITEM_GRUPO_ICMS G",
             " WHERE PE.SEQUENCIAL_PEDIDO = :Sequencial_Pedido",
             "   AND P.SEQUENCIAL_PRODUTO = :Sequencial_Produto",
             "   AND C.CODIGO_CLIENTE = PE.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE",
             "   AND G.CODIGO_GRUPO_ICMS = P.CODIGO_GRUPO_ICMS AND G.UF = E.UF",
             "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO"});

    // A product's fiscal reference price in a price table, when it has one.
    Comando(Q_VerificaPauta,
            {"SELECT IP.PRECO",
             "  FROM MERIX_VEN.ITEM_PRECO IP",
             " WHERE IP.SEQUENCIAL_PRODUTO = :sequencial_produto",
             "   AND IP.SEQUENCIAL_TABELA_PRECO = :sequencial_tabela_preco",
             "   AND IP.PRECO > 0",
             " ORDER BY IP.PRECO DESC"});

    // Puts the company's state beside the state of the invoice's client so the two can be
    // compared, for example to tell a sale within the state from one outside it. The company and
    // the invoice are not joined to each other: each is picked by its own parameter, so both have
    // to be bound. If either is not found, the result has no row at all, not a row with one null.
    Comando(Q_PesquisaEmpresa,
            {"SELECT EM.UF uf_empresa, E.UF uf_nota",
             "  FROM MERIX_FIS.EMPRESA EM, MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE E",
             " WHERE EM.CODIGO_EMPRESA = :codigo_empresa",
             "   AND N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
             "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE"});

    // Products in the order's sequence (Id_Item_Saida_Produto not 0), then the discounts and the
    // ICMS observations of the products' groups for the client's state (OBSERVACAO).
    Comando(Q_Item_Pedido,
            {"SELECT * FROM (",
             "SELECT I.ID_ITEM_SAIDA_PRODUTO Id_Item_Saida_Produto, P.CODIGO_PRODUTO, P.DESCRICAO NOME_PRODUTO,",
             "       NULL NOME_LINHA, (SELECT CF.CODIGO_NCM FROM MERIX_FIS.CLASSIFICACAO_FISCAL CF",
             "                          WHERE CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL) CLASSIFICACAO_FISCAL,",
             "       I.CODIGO_SITUACAO_TRIBUTARIA, P.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.VALOR_UNITARIO,",
             "       I.TOTAL_ITEM VALOR_TOTAL_PRODUTO, I.ALIQUOTA_ICMS, I.OBSERVACAO_PRODUTO, NULL OBSERVACAO,",
             "       1 TIPO_LINHA, I.SEQUENCIA",
             "  FROM MERIX_MAT.ITEM_NOTA_SAIDA I, MERIX_VEN.PRODUTO P",
             " WHERE I.SEQUENCIAL_NOTA_SAIDA = :seq_nota AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
             "UNION ALL",
             "SELECT 0, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, D.VALOR, NULL, NULL,",
             "       DECODE(D.TIPO_DESCONTO, 'PR', 'DESCONTO PROMOCIONAL: ', 'DESCONTO CONCEDIDO: ') ||",
             "       TO_CHAR(D.PERCENTUAL) || '%', 2, 0",
             "  FROM MERIX_MAT.DESCONTO_NOTA_SAIDA D WHERE D.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
             "UNION ALL",
             "SELECT DISTINCT 0, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL, NULL, G.OBSERVACAO, 3, 0",
             GRUPOS_ICMS_DA_NOTA,
             ") ORDER BY TIPO_LINHA, SEQUENCIA"});

    // Finds the titles by the same rule as Q_Fatura, but returns the current due date whatever the
    // charging kind says, under the names VALOR_PARCELA and VENCIMENTO. A title tied to the order
    // but to no invoice belongs to each invoice of that order, so two invoices of one order both
    // list it.
    Comando(Q_TituloNota,
            {"SELECT T.NUMERO_TITULO, T.VALOR VALOR_PARCELA, T.DATA_VENCIMENTO VENCIMENTO",
             "  FROM MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.TITULO_RECEBER T",
             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
             "   AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
             "   AND (R.SEQUENCIAL_NOTA_SAIDA IS NULL OR R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)",
             "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
             " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"});

    // The invoice's observation lines: its additional observations, then the ICMS observations of
    // its products' groups for the client's state.
    Comando(Q_Obs_Brivo,
            {"SELECT N.OBSERVACOES_ADICIONAIS Observacao, 1 ORDEM FROM MERIX_MAT.NOTA_SAIDA N",
             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :seq_nota AND N.OBSERVACOES_ADICIONAIS IS NOT NULL",
             "UNION",
             "SELECT G.OBSERVACAO, 2",
             GRUPOS_ICMS_DA_NOTA,
             " ORDER BY 2, 1"});
}

namespace host {

// Stores a batch under three keys and returns the invoices as comma-separated text, for example
// "10,20,30". Key 0 has to be written first, because keys 1 and 2 are derived from it in the
// database. An empty batch returns an empty string, so a caller that places the text inside an IN
// list has to handle that case. The text keeps the order and the duplicates of chaves.
std::string SelecionaNotas(db::Connection& c, const std::vector<long long>& chaves) {
    GravaListaChaves(c, 0, chaves);
    std::string lista;
    for (long long chave : chaves) {
        // The comma goes in front of each key except the first, so the text never ends with one.
        if (!lista.empty()) lista += ",";
        lista += std::to_string(chave);
    }
    // Key 1: the same invoices; key 2: their titles not yet settled.
    c.exec("DELETE FROM MERIX.CLAUSULA_IN WHERE CHAVE = 1");
    // Copies from the table and not from chaves, so key 1 holds exactly the rows that key 0 holds.
    // The Brivonel duplicate query reads its invoices from here.
    c.exec("INSERT INTO MERIX.CLAUSULA_IN (CHAVE, NUMERO) SELECT 1, NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0");
    // Without this DELETE the titles of the previous batch would stay under key 2 and mix with the
    // new ones.
    c.exec("DELETE FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2");
    // DISTINCT is needed because a title related to an order but to no invoice matches each
    // selected invoice of that order: with two of them selected it would otherwise be inserted
    // twice. DATA_BAIXA IS NULL is the condition that leaves settled titles out.
    c.exec("INSERT INTO MERIX.CLAUSULA_IN (CHAVE, NUMERO) "
           "SELECT DISTINCT 2, T.SEQUENCIAL_TITULO_RECEBER "
           "  FROM MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.TITULO_RECEBER T "
           " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0) "
           "   AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
           "   AND (R.SEQUENCIAL_NOTA_SAIDA IS NULL OR R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
           "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND T.DATA_BAIXA IS NULL");
    return lista;
}

// Brings the window to the start of a batch; it can be called again for the next one, as each
// value and query it uses is reset here. The keys are stored before a query is opened, because
// Q_Nota_Fiscal reads them from the table. The layout queries that take one invoice at a time are
// not opened here.
void PreparaNotaFaturada(TF_Nota_Faturada& janela, const std::vector<long long>& chaves,
                         double primeiroNumero, bool preview) {
    // Storing the keys on the window's own connection lets its queries see them even before a
    // commit; another session would not see uncommitted rows.
    db::Connection& c = janela.BaseNotas.connection();
    const std::string lista = SelecionaNotas(c, chaves);
    janela.ListaNotas = lista;
    // Keeps the whole part, so 1234.9 becomes 1234; zero or a negative number becomes 0.
    // ProximaNota starts from the same value, which drops a count left over from the batch before.
    janela.NotaInicial = primeiroNumero > 0 ? std::floor(primeiroNumero) : 0;
    janela.ProximaNota = janela.NotaInicial;
    janela.TextoExtenso.clear();
    // The flag goes to each printer in the list, so the preview choice holds whichever of them a
    // layout prints on.
    for (auto* rd : janela.Impressoras()) rd->OpcoesPreview.Preview = preview;

    // An open query keeps the rows it was opened with, so it has to be closed and opened again to
    // pick up the new contents of key 0.
    janela.Q_Nota_Fiscal.Close();
    janela.Q_Nota_Fiscal.Open();

    // The shipment counts follow the first selected invoice's shipment.
    db::Value romaneio;
    // Calling front() on an empty vector is undefined, so an empty batch skips the lookup and
    // leaves romaneio at its default value.
    if (!chaves.empty()) {
        db::ParamList p;
        p.add("seq", db::Value(chaves.front()));
        auto cur = c.execute(
            "SELECT PE.SEQUENCIAL_ROMANEIO FROM MERIX_MAT.NOTA_SAIDA N, MERIX_VEN.PEDIDO PE "
            "WHERE N.SEQUENCIAL_NOTA_SAIDA = :seq AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
            &p);
        // An invoice that does not exist or has no order gives no row, and romaneio keeps its
        // default. An order without a shipment gives a null: in SQL no order equals null, so both
        // counts below then come out as 0.
        if (cur->next()) romaneio = cur->value(0);
    }
    // Both queries count over the whole shipment, including orders whose invoices are not in this
    // batch. COUNT returns one row even when nothing matches, so a reader tests QUANTIDADE and not
    // whether the query is empty. The parameter has to be set before Open, since the count is made
    // with the value bound at that moment.
    for (db::Query* q : {&janela.Q_VerificaMarchant, &janela.Q_VerificaDistribuicao}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ROMANEIO").AsVariant(romaneio);
        q->Open();
    }

    // The window keeps the current company's parameters open.
    db::Value empresa;
    {
        // Asks the database for the company, so the parameters follow the session's company and
        // not the company of the selected invoices. The surrounding braces end the cursor's life
        // before Q_Parametros is reopened on the same connection.
        auto cur = c.execute("SELECT MERIX.PKG_MERIX.GET_EMPRESA FROM DUAL");
        if (cur->next()) empresa = cur->value(0);
    }
    // Closing first matters when the company has changed since the last batch; otherwise the old
    // company's parameters would stay in view.
    janela.Q_Parametros.Close();
    janela.Q_Parametros.ParamByName("CODIGO_EMPRESA").AsVariant(empresa);
    janela.Q_Parametros.Open();
}

// Replaces the titles under key 2 with the given ones. Call it after SelecionaNotas or
// PreparaNotaFaturada, because both fill key 2 again with the unsettled titles of the batch and
// would undo the choice. It does not check that the titles belong to the batch or are unsettled.
void SelecionaTitulos(db::Connection& c, const std::vector<long long>& titulos) {
    GravaListaChaves(c, 2, titulos);
}

// Does the same on the window's own connection, so the window's queries can read the chosen
// titles. It reopens nothing: a query already open on key 2 keeps its old rows until it is closed
// and opened again.
void TitulosSelecionados(TF_Nota_Faturada& janela, const std::vector<long long>& titulos) {
    SelecionaTitulos(janela.BaseNotas.connection(), titulos);
}

}  // namespace host
