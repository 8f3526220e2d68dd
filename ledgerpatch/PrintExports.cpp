// Print exports of ledgerpatch: each receives the address of the host's variable that holds the
// billed-invoice window and hands it to its layout unchanged; the bank slips receive the addresses
// of the host's receivables dataset and of its printer.
#include "framework/Export.h"
#include "ledgerpatch/printing/outgoing/U_ImpressaoNotaSaidaDulveroNovo.h"
#include "ledgerpatch/printing/outgoing/U_ImpressaoNotaSaidaSormaki.h"
#include "ledgerpatch/printing/titles/U_Impressao_Boleto_Ulmerat.h"
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Nota_Saida_Bradesco.h"
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Nota_Saida_Credinosp.h"
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Nota_Saida_Real.h"
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Brivonel.h"
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Crovane.h"
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Dulvero.h"
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Hovalmira.h"
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Ulmerat.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Dulvero.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Murlane.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_MurlaneNorte.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Orvalen.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Calvimor.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Continuo.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Parvone.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Soltari.h"

// Each row gives the exported name, the layout function, the parameter list and the arguments
// passed on. The last two stand in parentheses so that their commas, as in (*dados, *rd), do not
// split them into more macro arguments. The pointer level is part of the contract with the host: a
// TF_Nota_Faturada** row reads the host's variable at the moment of the call and passes the window
// it then holds, while the TF_Nota_Avulsa* and TF_Devolucao_Nota_Saida* rows get the window itself
// and pass it as it is. A new row has to copy the form of its own family.
ERP_PRINT_EXPORT(ex_ImpressaoNotaSaidaSormaki, ImprimeNotaSaidaSormaki, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_murlane, ImprimeNotaSaidaMurlane, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_murlanenorte, ImprimeNotaSaidaMurlaneNorte, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_dulvero, ImprimeNotaSaidaDulvero, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_ImpressaoNotaSaidaDulveroNovo, ImprimeNotaSaidaDulveroNovo, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_quenvar_soltari, ImprimeNotaSaidaQuenvarSoltari, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_quenvar_drenvik, ImprimeNotaSaidaQuenvarDrenvik, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_quenvar, ImprimeNotaSaidaQuenvar, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_quenvar_continuo, ImprimeNotaSaidaQuenvarContinuo, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_parvone, ImprimeNotaSaidaQuenvarParvone, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_quenvar_calvimor, ImprimeNotaSaidaQuenvarCalvimor, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_orvalen, ImprimeNotaSaidaOrvalen, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_duplicata_crovane, ImprimeDuplicataCrovane, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_duplicata_dulvero, ImprimeDuplicataDulvero, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_duplicata_hovalmira, ImprimeDuplicataHovalmira, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_duplicata_brivonel, ImprimeDuplicataBrivonel, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_duplicata_ulmerat, ImprimeDuplicataUlmerat, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_imprime_boletos_nota_saida_banco_do_brasil, ImprimeBoletosNotaSaidaBancoDoBrasil, (db::Query** dados, print::TRDprint** rd), (*dados, *rd))
ERP_PRINT_EXPORT(ex_imprime_boletos_nota_saida_bradesco, ImprimeBoletosNotaSaidaBradesco, (db::Query** dados, print::TRDprint** rd), (*dados, *rd))
ERP_PRINT_EXPORT(ex_imprime_boletos_nota_saida_credinosp, ImprimeBoletosNotaSaidaCredinosp, (db::Query** dados, print::TRDprint** rd), (*dados, *rd))
ERP_PRINT_EXPORT(ex_imprime_boletos_nota_saida_real, ImprimeBoletosNotaSaidaReal, (db::Query** dados, print::TRDprint** rd), (*dados, *rd))
ERP_PRINT_EXPORT(ex_impressao_boleto_ulmerat, ImprimeBoletoUlmerat, (db::Query** dados, print::TRDprint** rd), (*dados, *rd))

// Stand-alone invoices: each export receives the host's stand-alone invoice window and its
// printer and hands both to its layout unchanged.
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Orvalen.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_orvalen, ImprimeNotaAvulsaOrvalen, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Crovane.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Murlane.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_MurlaneNorte.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_murlane, ImprimeNotaAvulsaMurlane, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_murlanenorte, ImprimeNotaAvulsaMurlaneNorte, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_crovane, ImprimeNotaAvulsaCrovane, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Soltari.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_quenvar, ImprimeNotaAvulsaQuenvar, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_quenvar_soltari, ImprimeNotaAvulsaQuenvarSoltari, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_quenvar_drenvik, ImprimeNotaAvulsaQuenvarDrenvik, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaAvulsaSormaki.h"

ERP_PRINT_EXPORT(ex_ImpressaoNotaAvulsaSormaki, ImprimeNotaAvulsaSormaki, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Calvimor.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Continuo.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Parvone.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_quenvar_continuo, ImprimeNotaAvulsaQuenvarContinuo, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_quenvar_parvone, ImprimeNotaAvulsaQuenvarParvone, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_quenvar_calvimor, ImprimeNotaAvulsaQuenvarCalvimor, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaAvulsaGlendorsQuillon.h"

ERP_PRINT_EXPORT(ex_ImpressaoNotaAvulsaGlendorsQuillon, ImprimeNotaAvulsaGlendorsQuillon, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))

#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoAmbrel.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoAmbrel.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Ulmerat.h"
#include "ledgerpatch/printing/certificates/U_impressaoGuiaTransitoAvulsoPintel.h"
#include "ledgerpatch/printing/certificates/U_impressaoGuiaTransitoAvulsoPintelMerquoz.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Laskiv.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoZoltre.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoZoltre.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoNuvanta.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoNuvanta.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoKelvasto.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoKelvasto.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoTuvrelAlimentos.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoTuvrelAlimentos.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Quenvar.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Quenvar_Parvone.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Quenvar_Calvimor.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoQuenvarYorva.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Fenwik.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Quenvar.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Quenvar_Parvone.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoQuenvarYorva.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Glendor.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Yorva.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Murlane.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_MurlaneNorte.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Crovane.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Dastrel.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Pexaron.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Murlane.h"

ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_ambrel, ImprimeCertificadoAvulsoAmbrel, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_ambrel, ImprimeGuiaTransitoAvulsoAmbrel, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_ulmerat, ImprimeCertificadoAvulsoUlmerat, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressaoGuiaTransitoPintel, ImprimeGuiaTransitoAvulsoPintel, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_pintel_merquoz, ImprimeGuiaTransitoAvulsoPintelMerquoz, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_laskiv, ImprimeGuiaTransitoAvulsoLaskiv, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_zoltre, ImprimeCertificadoAvulsoZoltre, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_ImpressaoGuiaTransitoZoltre, ImprimeGuiaTransitoAvulsoZoltre, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_nuvanta, ImprimeCertificadoAvulsoNuvanta, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_nuvanta, ImprimeGuiaTransitoAvulsoNuvanta, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_avulso_kelvasto, ImprimeCertificadoAvulsoKelvasto, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_avulso_kelvasto, ImprimeGuiaTransitoAvulsoKelvasto, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_tuvrel_alimentos, ImprimeCertificadoAvulsoTuvrelAlimentos, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_tuvrel_alimentos, ImprimeGuiaTransitoAvulsoTuvrelAlimentos, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_quenvar, ImprimeCertificadoAvulsoQuenvar, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_quenvar_parvone, ImprimeCertificadoAvulsoQuenvarParvone, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_quenvar_calvimor, ImprimeCertificadoAvulsoQuenvarCalvimor, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_ImpressaoCertificadoSanitarioQuenvarYorva, ImprimeCertificadoAvulsoQuenvarYorva, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_fenwik, ImprimeCertificadoAvulsoFenwik, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_quenvar, ImprimeGuiaTransitoAvulsoQuenvar, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_quenvar_parvone, ImprimeGuiaTransitoAvulsoQuenvarParvone, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_ImpressaoGuiaTransitoQuenvarYorva, ImprimeGuiaTransitoAvulsoQuenvarYorva, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_glendor, ImprimeGuiaTransitoAvulsoGlendor, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_yorva, ImprimeGuiaTransitoAvulsoYorva, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_murlane, ImprimeCertificadoAvulsoMurlane, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_murlanenorte, ImprimeCertificadoAvulsoMurlaneNorte, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_crovane, ImprimeCertificadoAvulsoCrovane, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_dastrel, ImprimeCertificadoAvulsoDastrel, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_pexaron, ImprimeCertificadoAvulsoPexaron, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_murlane, ImprimeGuiaTransitoAvulsoMurlane, (TF_Rel_Nota_Avulsa_Certificado_Inspecao** w), (*w))
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Tavrex.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_tavrex, ImprimeNotaAvulsaTavrex, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaAvulsaDulveroNovo.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Dulvero.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_dulvero, ImprimeNotaAvulsaDulvero, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_ImpressaoNotaAvulsaDulveroNovo, ImprimeNotaAvulsaDulveroNovo, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Hexilu.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_hexilu, ImprimeNotaAvulsaHexilu, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))

// Outgoing invoices of the second client group (Trelbom family, Hovalmira, Ulmerat, Seqanto,
// Brivonel).
#include "ledgerpatch/printing/outgoing-second/U_ImpressaoNotaSaidaVunda.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Kalvoto.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Brivonel.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Hovalmira.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Seqanto.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Trelbom.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Ulmerat.h"

ERP_PRINT_EXPORT(ex_impressao_nota_saida_trelbom, ImprimeNotaSaidaTrelbom, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_ImpressaoNotaSaidaVunda, ImprimeNotaSaidaVunda, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_kalvoto, ImprimeNotaSaidaKalvoto, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_hovalmira, ImprimeNotaSaidaHovalmira, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_ulmerat, ImprimeNotaSaidaUlmerat, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_seqanto, ImprimeNotaSaidaSeqanto, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_brivonel, ImprimeNotaSaidaBrivonel, (TF_Nota_Faturada** w), (*w))

// Return invoices: each export forwards (return window, printer) to its layout.
#include "ledgerpatch/printing/returns/U_ImpressaoNotaDevolucaoSormaki.h"
#include "ledgerpatch/printing/returns/U_ImpressaoNotaDevolucaoVunda.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Continuo.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Soltari.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Trelbom.h"

ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_quenvar_soltari, ImprimeNotaDevolucaoQuenvarSoltari, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_quenvar, ImprimeNotaDevolucaoQuenvar, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_quenvar_continuo, ImprimeNotaDevolucaoQuenvarContinuo, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_quenvar_dernvik, ImprimeNotaDevolucaoQuenvarDrenvik, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_ImpressaoNotaDevolucaoSormaki, ImprimeNotaDevolucaoSormaki, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_trelbom, ImprimeNotaDevolucaoTrelbom, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_ImpressaoNotaDevolucaoVunda, ImprimeNotaDevolucaoVunda, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_MurlaneNorte.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Ulmerat.h"

ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_murlanenorte, ImprimeNotaDevolucaoMurlaneNorte, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_ulmerat, ImprimeNotaDevolucaoUlmerat, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/returns/U_ImpressaoNotaDevolucaoDulveroNovo.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Dulvero.h"

ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_dulvero, ImprimeNotaDevolucaoDulvero, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_ImpressaoNotaDevolucaoDulveroNovo, ImprimeNotaDevolucaoDulveroNovo, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Calvimor.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Parvone.h"

ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_quenvar_parvone, ImprimeNotaDevolucaoQuenvarParvone, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_quenvar_calvimor, ImprimeNotaDevolucaoQuenvarCalvimor, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Dastrel.h"

ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_dastrel, ImprimeNotaDevolucaoDastrel, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_DastrelCP.h"

ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_dastrelcp, ImprimeNotaDevolucaoDastrelCP, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Orvalen.h"

ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_orvalen, ImprimeNotaDevolucaoOrvalen, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
// Return invoices on the Pexaron and Trovisk forms.
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Pexaron.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Trovisk.h"

ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_pexaron, ImprimeNotaDevolucaoPexaron, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_trovisk, ImprimeNotaDevolucaoTrovisk, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Brivonel.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Seqantoe.h"

ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_seqantoe, ImprimeNotaDevolucaoSeqantoe, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_devolucao_brivonel, ImprimeNotaDevolucaoBrivonel, (TF_Devolucao_Nota_Saida* w, print::TRDprint* rd), (w, rd))
// Outgoing invoices of the second client group: Dastrel's forms (company 6 through the main one),
// Pexaron and Trovisk.
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Dastrel.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_DastrelCP.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Pexaron.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Trovisk.h"
ERP_PRINT_EXPORT(ex_impressao_nota_saida_dastrel, ImprimeNotaSaidaDastrel, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_dastrelcp, ImprimeNotaSaidaDastrelCP, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_pexaron, ImprimeNotaSaidaPexaron, (TF_Nota_Faturada** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_nota_saida_trovisk, ImprimeNotaSaidaTrovisk, (TF_Nota_Faturada** w), (*w))
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Dastrel.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_DastrelCP.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_dastrel, ImprimeNotaAvulsaDastrel, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_dastrelcp, ImprimeNotaAvulsaDastrelCP, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaAvulsaVunda.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Kalvoto.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Trelbom.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_trelbom, ImprimeNotaAvulsaTrelbom, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_ImpressaoNotaAvulsaVunda, ImprimeNotaAvulsaVunda, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_kalvoto, ImprimeNotaAvulsaKalvoto, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Seqanto.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_seqanto, ImprimeNotaAvulsaSeqanto, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Ulmerat.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_ulmerat, ImprimeNotaAvulsaUlmerat, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaSaidaAvulsaServicoGlendors.h"

ERP_PRINT_EXPORT(ex_impressao_nota_saida_avulsa_servico_Glendors, ImprimeNotaSaidaAvulsaServicoGlendors, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Brivonel.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_brivonel, ImprimeNotaAvulsaBrivonel, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
// Stand-alone invoices on the two-area product and service engine: Pexaron and Trovisk.
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Pexaron.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Trovisk.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_pexaron, ImprimeNotaAvulsaPexaron, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_trovisk, ImprimeNotaAvulsaTrovisk, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Varnoc.h"

ERP_PRINT_EXPORT(ex_impressao_nota_avulsa_varnoc, ImprimeNotaAvulsaVarnoc, (TF_Nota_Avulsa* w, print::TRDprint* rd), (w, rd))
