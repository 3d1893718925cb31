-- Cattle-origin monitoring: the monitoring API's settings, the ids that the
-- outside service gives properties, links and ranchers, the requests and
-- results kept per order, and the address tables that the postal-code lookup
-- fills.

CREATE INDEX IF NOT EXISTS ordem_compra_monitoramento_propriedade
    ON talpo_pec.ordem_compra_monitoramento (id_propriedade_rural);

-- New cities' ids; above the ids that the demo data gives by hand.
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_cidade START WITH 1000;
