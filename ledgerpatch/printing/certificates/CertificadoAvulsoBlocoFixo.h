#pragma once
// The invoice-based forms with a fixed data block below a short body: the certificate lines, a
// continuation mark on every page but the last, and after the list an asterisk line with up to
// three memo pieces, or the framed observation block ("*" line, "Obs:", "X" fill) that also
// fills the body; each layout a table.
#include <vector>

#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace certificado_avulso::bloco_fixo {

enum class Continua { UltimaLinha, AbaixoDaUltima, Linha23, Nenhuma };
enum class Fim { Pecas, BlocoObservacao };
enum class RegraRemetente { DaLinha, Corvela, Fixo };

// An item column: where, right-aligned in how many characters (0: as it is), cut to how many
// characters (0: whole), printed with Imp in the page's default font or with ImpF {comp17}.
struct Coluna {
    int coluna;
    int largura = 0;
    int corte = 0;
    bool imp = false;
};

struct Layout {
    void (*prepara)(Janela&);  // the page or preview set-up the layout gives RDprint1 first
    int primeira;
    int linhas;
    Coluna descricao, peso, quantidade, natureza;
    std::vector<Celula> bloco;
    Continua continua;
    int colunaContinua;
    bool continuaImp;
    RegraRemetente remetente;
    const char* remetenteFixo;
    Fim fim;
    // Pieces: the asterisk line (count, column, font or Imp) and the memo pieces (width, column, Imp);
    // the framed observation block: its rows' width and column.
    int asteriscos = 0, colunaAsteriscos = 0;
    print::TFonte fonteAsteriscos = print::normal;
    bool asteriscosImp = false;
    int largura = 0, colunaPecas = 0;
    bool pecasImp = false;
    // A new form at each change of NOTAS (read as a number).
    bool porNota = false;
    // The first row's consignee and destination written into the window's references first.
    bool referencias = false;
    // Q_Relatorio re-sorted by product code first.
    bool ordena = false;
};

// A layout on the Murlane form (Murlane, MurlaneNorte, Crovane): its body and item columns, the
// "CONTINUA..." column, the asterisk line and pieces at the description's column, and the data
// block with the invoice's values: the page totals when `totais`, the sender kept for the call,
// `embarcador` for the shipper.
Layout LayoutMurlane(bool totais, Valor embarcador, Continua continua, RegraRemetente remetente, Fim fim);

// Q_Relatorio's statement wrapped once in "SELECT * FROM ( ... ) ORDER BY PRODUTO" and reopened
// with its parameters; a failed reopen puts the old statement back, reopens it and goes on with
// the error.
void OrdenaRelatorioPorProduto(db::Query& q);

void Imprime(const Layout& layout, Janela*& janela);

}  // namespace certificado_avulso::bloco_fixo
