-- The demo's monitoring requests in the service's terms: an answered request
-- carries its result and the monitoring's id, one in analysis has neither.
UPDATE talpo_pec.ordem_compra_monitoramento
   SET id_solicitacao = substr(protocolo, 4),
       usuario_solicitacao = 'COMPRADOR',
       situacao_solicitacao = CASE status WHEN 'Em Análise' THEN 1 ELSE 2 END,
       data_conclusao = CASE WHEN status <> 'Em Análise' THEN data_status END,
       id_monitoramento = CASE WHEN status <> 'Em Análise' THEN 80000 + id_ordem_compra_monitoramento END,
       situacao_monitoramento = CASE status WHEN 'Liberado' THEN 1 WHEN 'Bloqueado' THEN 3 ELSE 0 END,
       status = CASE WHEN status <> 'Em Análise' THEN 'Concluído' END;
