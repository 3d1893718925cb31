-- Payment receipts of payable titles: the payee of a title as the receipts
-- print it, a title's additions, discounts and net value, and the text
-- helpers the receipts format with.

-- A CPF written 999.999.999-99 (a text of other length comes back as digits).
CREATE OR REPLACE FUNCTION talpo.formata_cpf(p_cpf text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 11
              THEN substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2)
              ELSE d END
    FROM (SELECT talpo.so_numero(p_cpf) AS d) x
$$;

-- A state registration written 999.999.999.999 in groups of three from the
-- left; a text that is not all digits ("ISENTO") comes back as it is.
CREATE OR REPLACE FUNCTION talpo.formata_rg_inscricao(p_inscricao text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_inscricao ~ '^[0-9]+$'
              THEN trim(BOTH '.' FROM regexp_replace(p_inscricao, '([0-9]{3})', '\1.', 'g'))
              ELSE p_inscricao END
$$;

-- A date as receipts write it: "17 de dezembro de 2026".
CREATE OR REPLACE FUNCTION talpo.data_por_extenso(p_data timestamp)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT extract(day FROM p_data)::int || ' de ' ||
         (ARRAY['janeiro', 'fevereiro', 'março', 'abril', 'maio', 'junho', 'julho', 'agosto', 'setembro',
                'outubro', 'novembro', 'dezembro'])[extract(month FROM p_data)::int] ||
         ' de ' || extract(year FROM p_data)::int
$$;

-- What a title owes beyond its face value today: the fine once the original
-- due date has passed, the daily late charge for each day since it, and interest.
CREATE OR REPLACE FUNCTION talpo_fin.acrescimos_titulo_pagar(p_sequencial_titulo_pagar numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN t.data_vencimento_original < h.hoje THEN coalesce(t.multa, 0) ELSE 0 END
         + coalesce(t.mora_diaria, 0) * greatest(h.hoje - t.data_vencimento_original::date, 0)
         + coalesce(t.valor_juros, 0)
    FROM talpo_fin.titulo_pagar t
   CROSS JOIN (SELECT talpo.data_servidor()::date hoje) h
   WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;

-- What a title is let off today: the discount for each day between its due
-- date and its settlement (today while it is not fully paid), the rebate, and
-- the daily discount for each day left to the original due date.
CREATE OR REPLACE FUNCTION talpo_fin.descontos_titulo_pagar(p_sequencial_titulo_pagar numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(t.desconto, 0)
           * greatest(coalesce(t.data_baixa::date, h.hoje) - t.data_vencimento::date, 0)
         + coalesce(t.abatimento, 0)
         + coalesce(t.desconto_diario, 0) * greatest(t.data_vencimento_original::date - h.hoje, 0)
    FROM talpo_fin.titulo_pagar t
   CROSS JOIN (SELECT talpo.data_servidor()::date hoje) h
   WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;

-- A title's net value: its face value with the additions, less the discounts.
CREATE OR REPLACE FUNCTION talpo_fin.valor_liquido_pagar(p_sequencial_titulo_pagar numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(t.valor, 0) + talpo_fin.acrescimos_titulo_pagar(t.sequencial_titulo_pagar)
         - talpo_fin.descontos_titulo_pagar(t.sequencial_titulo_pagar)
    FROM talpo_fin.titulo_pagar t
   WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;

-- The payee of each title as the receipts print it: the customer when the
-- title has one ("C"), else the supplier ("F") with its entity's address and
-- its bank account.
CREATE OR REPLACE VIEW talpo_fin.v_favorecido_titulo_pagar AS
  SELECT t.sequencial_titulo_pagar,
         CASE WHEN t.codigo_cliente IS NOT NULL THEN 'C' ELSE 'F' END tipo_favorecido,
         coalesce(t.codigo_cliente, t.codigo_fornecedor) codigo_favorecido,
         coalesce(c.razao_social, f.razao_social) nome,
         CASE WHEN c.codigo_cliente IS NOT NULL THEN c.endereco
              ELSE concat_ws(', ', e.endereco, nullif(e.numero, '')) END endereco,
         coalesce(c.uf, e.uf) uf,
         coalesce(c.cidade, e.cidade) cidade,
         talpo.so_numero(coalesce(c.cgc, f.cgc, e.cpf_cnpj)) cnpj,
         CASE WHEN length(talpo.so_numero(coalesce(c.cgc, f.cgc, e.cpf_cnpj))) = 11
              THEN talpo.formata_cpf(coalesce(c.cgc, f.cgc, e.cpf_cnpj))
              ELSE talpo.formata_cnpj(coalesce(c.cgc, f.cgc, e.cpf_cnpj)) END cgc,
         coalesce(c.telefone, e.telefone) telefone,
         CASE WHEN c.codigo_cliente IS NULL THEN f.codigo_banco END banco,
         CASE WHEN c.codigo_cliente IS NULL
              THEN f.codigo_agencia || coalesce('-' || nullif(f.digito_agencia, ''), '') END agencia,
         CASE WHEN c.codigo_cliente IS NULL
              THEN f.conta_corrente_fornecedor || coalesce('-' || nullif(f.digito_conta_corrente, ''), '') END conta
    FROM talpo_fin.titulo_pagar t
    LEFT JOIN talpo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
    LEFT JOIN talpo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
    LEFT JOIN talpo_ven.entidade e ON e.id_entidade = f.id_entidade;

-- The payments of payable titles, from the title's own payments and from
-- invoices; `pagamento` 1 marks the real payments (kinds of accounts payable,
-- "B", "C" or "D").
CREATE OR REPLACE VIEW talpo_fin.v_pagamento_recibo AS
  SELECT p.sequencial_titulo_pagar, p.data, p.valor valor_liquido, p.codigo_tipo_baixa,
         CASE WHEN k.pagar = 1 AND k.tipo IN ('B', 'C', 'D') THEN 1 ELSE 0 END pagamento,
         k.descricao || CASE WHEN p.codigo_tipo_baixa = 29 AND b.nome IS NOT NULL THEN ' - ' || b.nome ELSE '' END
           descricao,
         trim(coalesce(p.tipo_movimento, '') || ' ' || coalesce(p.numero_documento, '')) documento,
         p.observacao
    FROM talpo_fin.pagamento_titulo p
    LEFT JOIN talpo_fin.tipo_baixa k ON k.codigo_tipo_baixa = p.codigo_tipo_baixa
    LEFT JOIN talpo_fin.banco b ON b.codigo_banco = p.codigo_banco
  UNION ALL
  SELECT p.sequencial_titulo_pagar, p.data, p.valor_liquido, p.codigo_tipo_baixa,
         CASE WHEN k.pagar = 1 AND k.tipo IN ('B', 'C', 'D') THEN 1 ELSE 0 END,
         k.descricao, 'FATURA', p.observacao
    FROM talpo_fin.pagamento_fatura p
    LEFT JOIN talpo_fin.tipo_baixa k ON k.codigo_tipo_baixa = p.codigo_tipo_baixa;
