#include "orderpatch/printing/U_CertificadoInspecao.h"

#include "framework/U_MERIX.h"
#include "framework/certificados/Certificado.h"

void VerificaConsignatarioDestino(TF_CertificadoInspecao& janela) {
    db::Value calculo = U_MERIX::BuscaConfig("calculo_faturamento");
    if (!calculo.isNull() && calculo.asString() == "METODO_C") {
        janela.ConsignatarioReferencia = janela.UltimoConsignatario;
        janela.DestinoReferencia = janela.UltimoDestino;
    }
    janela.ConsignatarioAtual = janela.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
    janela.DestinoAtual = janela.Q_Relatorio.FieldByName("DESTINO").AsString();
    if (janela.DiversosVerificado) return;
    janela.ImprimeDiversos = janela.ConsignatarioReferencia != janela.ConsignatarioAtual &&
                             janela.DestinoReferencia != janela.DestinoAtual && janela.QuantidadeSelecionada >= 2;
    janela.DiversosVerificado = true;
}

std::string SubstituiQuebraLinha(const std::string& texto) { return certificados::SemQuebraLinha(texto); }
