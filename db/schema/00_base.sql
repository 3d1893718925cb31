-- Extensions and the schemas of the ERP. Oracle-style functions (nvl, decode,
-- add_months, last_day, trunc of dates) come from orafce; dual lives in schema oracle.
CREATE EXTENSION IF NOT EXISTS orafce;

CREATE SCHEMA talpo;
CREATE SCHEMA talpo_pec;
CREATE SCHEMA talpo_fin;
CREATE SCHEMA talpo_ven;
CREATE SCHEMA talpo_mat;
CREATE SCHEMA talpo_fis;
CREATE SCHEMA talpo_nfe;
CREATE SCHEMA talpo_ger;
CREATE SCHEMA talpo_rh;
CREATE SCHEMA talpo_pcp;
CREATE SCHEMA talpo_acad;
