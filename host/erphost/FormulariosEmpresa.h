#pragma once
// Which companies a print layout is the form of. A company's own layouts come first in the print
// menus, and printing its documents on another company's form asks first.
#include <string>
#include <vector>

namespace host {

// The companies whose form the layout prints. The setting "host/formularios_empresa_N" (export
// names, or LIBRARY:EXPORT where both libraries have the export, separated by commas) lists the
// layouts of company N and replaces what the host knows of that company: the client plants' demo
// companies and the companies a layout hands over to another layout of the same client.
std::vector<long long> EmpresasDoFormulario(const std::string& library, const std::string& exportName);
bool FormularioDaEmpresa(const std::string& library, const std::string& exportName, long long empresa);
// Whether any layout is known as the company's own; a company without one has no foreign forms.
bool EmpresaTemFormularios(long long empresa);
// "Este formulário não é o da empresa N. Imprimir assim mesmo?" when the company has forms of its
// own and this layout is none of them; true when the print may go on (no question, or "Sim").
bool ConfirmaFormularioDaEmpresa(const std::string& library, const std::string& exportName, long long empresa);

}  // namespace host
