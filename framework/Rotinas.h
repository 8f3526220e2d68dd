#pragma once
// Text and date helpers used above all by the print layouts, which place every value by character
// position on pre-printed forms. Texts are UTF-8; widths and lengths count characters.
#include <cstdint>
#include <string>
#include <string_view>

namespace Rotinas {

struct TDataHoraDecomposta {
    uint16_t Ano, Mes, Dia, Hora, Minuto, Segundo, Milissegundo;
};

std::string SoNumeros(const std::string& texto);
std::string AlinhaDireita(const std::string& texto, int largura);
std::string AlinhaEsquerda(const std::string& texto, int largura);
std::string TiraEspacos(const std::string& texto);
std::string TiraEspacosEsquerda(const std::string& texto);
std::string TiraEspacosDireita(const std::string& texto);
std::string RepeteCaracter(const std::string& caracter, int quantidade);
std::string RepeteTexto(const std::string& texto, int quantidade);
std::string Espacos(int quantidade);
std::string NomeMes(int mes);
TDataHoraDecomposta DecompoeDataHora(double dataHora);
std::string RemoveAcentosSimbolos(const std::string& texto);
std::string RemoveAcentos(const std::string& texto);
std::string SubstituiCaracter(const std::string& texto, const std::string& procura, const std::string& troca);
// Reads "1.234,56" when the library's decimal separator is ","; anything else gives the default.
double TextoParaNumero(const std::string& texto, double padrao);
std::string PreencheEsquerda(std::string texto, int largura);  // blanks before it up to `largura`
// The text followed by blanks up to `largura`, then cut to its first `largura` characters.
std::string PreencheDireita(const std::string& texto, int largura);

// Order-entry additions.
std::string JustificaTexto(const std::string& texto, int largura);
double ArredondaDecimais(uint8_t decimais, double valor);
double PrimeiroDiaMes(double data);

// The library's number format: decimal separator (',' in the Brazilian installation).
char DecimalSeparator();
void SetDecimalSeparator(char c);

// Length in characters of a UTF-8 text.
int Comprimento(const std::string& texto);
// Characters [inicio, inicio+quantidade) of a UTF-8 text, counted from 1 as the old Copy did.
std::string Copia(std::string_view texto, int inicio, int quantidade);

}  // namespace Rotinas
