#pragma once
// The certificates on the Murlane form (a fixed data block in rows 24 to 34 below twelve item
// lines, rows 11 to 22) on RDprint2: they only print (MurlaneNorte rebuilds the key list of the selection), some
// on their own item statement with one certificate per invoice.
#include "host/print/U_CertificadoInspecao.h"

namespace certificados::familia_b {

// Who the sender and shipper are.
enum class Remetente {
    // Company 3's name and "FRIGORIFICO MURLANE LTDA" when the first row's sender is "CORVELA",
    // else the first row's REMETENTE and EMBARCADOR; the transfer edits over both when checked.
    Corvela,
    // The item row's REMETENTE and the chosen company's name.
    LinhaEEmpresa,
    // As Corvela, but the typed sender and shipper in place of the first row's, and no transfer.
    CorvelaDigitado,
};

// The observation: pieces of Memo1 after an asterisk line, or the framed block of Memo1 and the
// order's observation inside the item area of every invoice.
enum class Observacao { PecasDoMemo, BlocoPorNota };

// The item statement: the host's, or the family's own with a row per invoice and product (with
// each invoice's line count and each order's observation).
enum class Comando { DoHost, PorNota, PorNotaComObservacao };

struct Layout {
    Comando comando;
    // The key list rebuilt from the orders grid's selection first.
    bool chavesDaGrade;
    // One certificate per invoice: a new invoice number closes the form.
    bool porNota;
    Remetente remetente;
    // The page quantity's column (0: the form's).
    int colunaQuantidadeTotal;
    Observacao observacao;
    // The typed consignee wins over the item row's.
    bool consignatarioDigitado;
    // The date printed: edit_data_emissao when given, else the server's (or always today).
    bool dataEmissao;
    // "CONTINUA..." on row 23 (else on the last item row).
    bool continuaLinha23;
    // The page closed by the end of the items prints the company's name at row 28, column 30 too.
    bool empresaNoFechamentoFinal;
};

void Imprime(const Layout& layout, TF_CertificadoInspecao*& janela, void (*verifica)(TF_CertificadoInspecao&));

}  // namespace certificados::familia_b
