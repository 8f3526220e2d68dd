// Print exports of orderpatch: each receives the address of the host's variable that holds the
// certificate window and hands it to its layout unchanged.
#include "framework/Export.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioAmBrel.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioKelvasto.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioTuvrelAlimentos.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioZoltre.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Ulmerat.h"

ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_zoltre, ImprimeCertificadoSanitarioZoltre,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_kelvasto, ImprimeCertificadoSanitarioKelvasto,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_tuvrel_alimentos, ImprimeCertificadoSanitarioTuvrel,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_ambrel, ImprimeCertificadoSanitarioAmbrel,
                 (TF_CertificadoInspecao** w), (*w))
ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_ulmerat, ImprimeCertificadoSanitarioUlmerat,
                 (TF_CertificadoInspecao** w), (*w))
