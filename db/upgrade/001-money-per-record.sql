-- Money is counted per record and rounded there: a shift record's money is
-- round((kol_vo - brak) * cena, 2) as the journal shows it, an auxiliary work
-- record's round(cnt * price, 2); every sum of money is the sum of these, so
-- the sheets, the reports and their exports agree to the kopeck.
CREATE OR REPLACE VIEW accounts_dep.v_nom_f AS
SELECT f.id_nom                          AS id_nom,
       f.id_p                            AS id_p,
       sum(round(f.cnt * f.price, 2))    AS f_sum,
       f.d_date                          AS d_date
  FROM accounts_dep.fatigue f
 GROUP BY f.id_nom, f.id_p, f.d_date;

CREATE OR REPLACE VIEW accounts_dep.v_nom_s AS
SELECT g.id_class_item                                          AS id_nom,
       s.w_id                                                   AS id_p,
       sum(round((s.kol_vo - s.brak) * s.cena::numeric, 2))     AS f_sum,
       s.data                                                   AS d_date
  FROM accounts_dep.smena s
  JOIN cmn_gds_and_srv.gds_and_srv g ON g.id = s.i_id
 GROUP BY g.id_class_item, s.w_id, s.data;
