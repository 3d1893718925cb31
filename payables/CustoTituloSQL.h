#pragma once
// Statement pieces the cost-line dialog and the title detail's cost checks share.

namespace custo_titulo {

// The cost objects the session user may charge (a sub-select in parentheses).
inline constexpr const char* ObjetosDoUsuario = R"((SELECT OCF.CODIGO_OBJETO_CUSTO
           FROM TALPO_GER.OBJETO_CUSTO_FUNCIONARIO OCF
           JOIN TALPO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO
          WHERE F.USERNAME = upper(session_user)))";

} // namespace custo_titulo
