#pragma once
// The certificate window's own methods, which the certificate and transit-guide layouts call on
// the window they received.
#include <string>

#include "host/print/U_CertificadoInspecao.h"

// Decides once per print whether consignee and destination print as "DIVERSOS": both the
// reference consignee and destination differ from the item query's current row and two or more
// orders are selected. Under the "METODO_C" billing the layout's own consignee and destination
// become the references first; every call refreshes the current row's values.
void VerificaConsignatarioDestino(TF_CertificadoInspecao& janela);

// The text with every carriage return and line feed turned into one blank (same length).
std::string SubstituiQuebraLinha(const std::string& texto);

// The data blocks of the transit guides and of the Ulmerat certificate: fixed cells below the
// item lines at the form's own rows, every column moved right by DeslocamentoColuna, printed on
// RDprint1 from the window's fields and the item query's current row. Pintel's and Ulmerat's
// blocks (and the certificate's) copy the page totals into the printed totals under the
// "METODO_C" billing and walk Q_SIF, restoring DeslocamentoColuna on every path.
void ImprimeDadosGuiaPintel(TF_CertificadoInspecao& janela);
void ImprimeDadosGuiaUlmerat(TF_CertificadoInspecao& janela);
void ImprimeDadosGuiaMarcaUlmerat(TF_CertificadoInspecao& janela);
void ImprimeDadosGuiaYorva(TF_CertificadoInspecao& janela);
void ImprimeDadosCertificadoUlmerat(TF_CertificadoInspecao& janela);

// The data block of the Pintel and Ulmerat guides: the short Ulmerat block when the company prints
// its certificate data (IMPRIME_DADOS_CERTIFICADO 1) without the freight in the invoice
// (SOMA_FRETE_NOTA 0), else the layout's own guide block.
void ImprimeDadosGuiaPelaEscolha(TF_CertificadoInspecao& janela, void (*bloco)(TF_CertificadoInspecao&));
