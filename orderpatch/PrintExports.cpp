// Print exports of orderpatch: each receives the address of the host's variable that holds the
// certificate window and hands it to its layout unchanged.
#include "framework/Export.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioAmBrel.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioKelvasto.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioTuvrelAlimentos.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioZoltre.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoAmbrel.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoQuenvarYorva.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoPintel.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Crovane.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Dastrel.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Murlane.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_MurlaneNorte.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Ulmerat.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Yorva.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Dastrel_Para.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Dulvero.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Glendor.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Laskiv.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Quenvar.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Quenvar_Parvone.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoKelvasto.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoPintelMerquoz.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoTuvrelAlimentos.h"
#include "orderpatch/printing/U_ImpressaoGuiaTransitoZoltre.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Ulmerat.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Avulso_Crovane.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Avulso_Crovane.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar_Parvone.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioQuenvarYorva.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar_Calvimor.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Fenwik.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Kalvoto.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Murlane.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_MurlaneNorte.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Crovane.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Dastrel.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Dastrel_Para.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Pexaron.h"

// Gives the host one exported print entry per certificate or transit guide layout, each a thin
// forwarder into the layout's own print function. An ERP_PRINT_EXPORT line takes the exported
// name, the function it calls, the parameter list and the arguments passed on; there is no shared
// state and no required order between entries. Since the argument is *w, the address must be
// valid, and the window passed is the one the host's variable holds at the moment of the call.
// Exported names mix two spellings, so they are kept letter for letter. The two "avulso" entries
// take TF_CertificadoInspecaoAvulsa instead of TF_CertificadoInspecao.
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_zoltre, ImprimeCertificadoSanitarioZoltre,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_kelvasto, ImprimeCertificadoSanitarioKelvasto,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_tuvrel_alimentos, ImprimeCertificadoSanitarioTuvrel,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_ambrel, ImprimeCertificadoSanitarioAmbrel,
                 (TF_CertificadoInspecao** w), (*w))

// Transit guides.
ERP_PRINT_EXPORT(ex_ImpressaoGuiaTransitoZoltre, ImprimeGuiaTransitoZoltre, (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_pintel_merquoz, ImprimeGuiaTransitoPintelMerquoz,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_ambrel, ImprimeGuiaTransitoAmbrel, (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_kelvasto, ImprimeGuiaTransitoKelvasto, (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_tuvrel_alimentos, ImprimeGuiaTransitoTuvrel,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_glendor, ImprimeGuiaTransitoGlendor, (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_quenvar, ImprimeGuiaTransitoQuenvar, (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_quenvar_parvone, ImprimeGuiaTransitoQuenvarParvone,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_ImpressaoGuiaTransitoQuenvarYorva, ImprimeGuiaTransitoQuenvarYorva, (TF_CertificadoInspecao** w),
                 (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_dulvero, ImprimeGuiaTransitoDulvero, (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_laskiv, ImprimeGuiaTransitoLaskiv, (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_dastrel, ImprimeGuiaTransitoDastrel, (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_dastrel_para, ImprimeGuiaTransitoDastrelPara, (TF_CertificadoInspecao** w),
                 (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_ulmerat, ImprimeCertificadoSanitarioUlmerat,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_dastrel, ImprimeCertificadoSanitarioDastrel,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_dastrel_para, ImprimeCertificadoSanitarioDastrelPara,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_pexaron, ImprimeCertificadoSanitarioPexaron,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_murlane, ImprimeCertificadoSanitarioMurlane,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_murlanenorte, ImprimeCertificadoSanitarioMurlaneNorte,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_crovane, ImprimeCertificadoSanitarioCrovane,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_quenvar, ImprimeCertificadoSanitarioQuenvar,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_quenvar_parvone, ImprimeCertificadoSanitarioQuenvarParvone,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_ImpressaoCertificadoSanitarioQuenvarYorva, ImprimeCertificadoSanitarioQuenvarYorva,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_quenvar_calvimor, ImprimeCertificadoSanitarioQuenvarCalvimor,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_fenwik, ImprimeCertificadoSanitarioFenwik,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_kalvoto, ImprimeCertificadoSanitarioKalvoto,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_avulso_crovane, ImprimeCertificadoSanitarioAvulsoCrovane,
                 (TF_CertificadoInspecaoAvulsa** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_avulso_crovane, ImprimeGuiaTransitoAvulsoCrovane,
                 (TF_CertificadoInspecaoAvulsa** w), (*w))
ERP_PRINT_EXPORT(ex_ImpressaoGuiaTransitoPintel, ImprimeGuiaTransitoPintel, (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_yorva, ImprimeGuiaTransitoYorva, (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_ulmerat, ImprimeGuiaTransitoUlmerat, (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_murlane, ImprimeGuiaTransitoMurlane, (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_murlanenorte, ImprimeGuiaTransitoMurlaneNorte, (TF_CertificadoInspecao** w),
                 (*w))
ERP_PRINT_EXPORT(ex_impressao_guia_transito_crovanevane, ImprimeGuiaTransitoCrovane, (TF_CertificadoInspecao** w), (*w))
