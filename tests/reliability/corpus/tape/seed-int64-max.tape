vantaflux-tape 2
seed 9223372036854775807
end 1
