// Print exports of orderpatch: each receives the address of the host's variable that holds the
// certificate window and hands it to its layout unchanged.
#include "framework/Export.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioZoltre.h"

ERP_PRINT_EXPORT(ex_impressao_certificado_sanitario_zoltre, ImprimeCertificadoSanitarioZoltre,
                 (TF_CertificadoInspecao** w), (*w))
